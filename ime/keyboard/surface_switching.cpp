// Choosing the current surface, and with it the language and the word engine: by index, by the
// English toggle and by the Chinese-mode cycle.

#include <string_view>
#include <vector>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/providers/surface_provider_manager.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/keyboard/surface_names.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_view.h"

namespace {

// A null provider and a provider without a name both give an empty view, so callers compare names
// without testing for null. The view doesn't own its characters, so use it at once rather than
// storing it.
std::u16string_view NameOf(SurfaceProvider* provider) {
  const char16_t* name = provider ? provider->GetName() : nullptr;
  return name ? std::u16string_view(name) : std::u16string_view();
}

}  // namespace

// Without a host the index is -1, which is handed on to the provider lookup; callers test what
// comes back for null.
int KeyboardController::CurrentSurfaceIndex() { return surfaceHost_ ? surfaceHost_->CurrentIndex() : -1; }

SurfaceProvider* KeyboardController::CurrentProvider() { return providers_.At(CurrentSurfaceIndex()); }

std::vector<std::u16string> KeyboardController::ReachableSurfaceNames() const {
  std::vector<std::u16string> names = providers_.Names();
  // Targets for the toggle and the cycle are searched in this shortened list, so neither can pick
  // a surface beyond the last view.
  if (names.size() > static_cast<std::size_t>(SurfaceHost::kMaxViews)) names.resize(SurfaceHost::kMaxViews);
  return names;
}

bool KeyboardController::IsEnglishSurface(int index) {
  SurfaceProvider* provider = providers_.At(index);
  return provider && IsEnglishSurfaceName(NameOf(provider));
}

// The surface being left is recorded before the host switches, because afterwards the current
// index is already the new one. Going from 2 to English at 0 stores 2.
void KeyboardController::SelectSurface(int index) {
  if (!providers_.At(index)) return;
  // Only a surface that exists is remembered as the one the English toggle returns to.
  const int current = CurrentSurfaceIndex();
  if (providers_.At(current) && !IsEnglishSurface(current)) {
    ConfigStore& config = *ConfigStore::Instance();
    config.Settings.LastNonEnglishSurface = current;
    config.SaveSetting(kSettingLastNonEnglishSurface, &config.Settings.LastNonEnglishSurface);
  }
  if (surfaceHost_) surfaceHost_->SelectSurface(index);
}

void KeyboardController::ToggleEnglish() {
  const int target = EnglishToggleTarget(ReachableSurfaceNames(), CurrentSurfaceIndex(),
                                         ConfigStore::Instance()->Settings.LastNonEnglishSurface);
  // A remembered surface that is no longer loaded selects nothing and makes no sound.
  if (!providers_.At(target)) return;
  // The sound comes after the switch and belongs to the toggle alone; selecting by index or by the
  // cycle is silent here.
  SelectSurface(target);
  PlayFeedbackSound(kOptionSound);
}

void KeyboardController::CycleChineseMode(int mode) {
  const int target = NextChineseModeSurface(ReachableSurfaceNames(), mode);
  // A negative target means no surface fits the mode, and the current one stays.
  if (target >= 0) SelectSurface(target);
}

int KeyboardController::ChineseMode() {
  SurfaceProvider* provider = CurrentProvider();
  return provider ? ChineseModeOfName(NameOf(provider)) : 0;
}

bool KeyboardController::IsStrokeSurfaceName(std::u16string_view name) { return ::IsStrokeSurfaceName(name); }

bool KeyboardController::IsStrokeSurface() {
  SurfaceProvider* provider = CurrentProvider();
  return provider && ::IsStrokeSurfaceName(NameOf(provider));
}

bool KeyboardController::IsWubiSurface(int* maxKeys) {
  constexpr int kWubiCodeLength = 4;
  // Cleared before the name is checked, so a false return leaves 0 and not the caller's old value.
  // A null pointer is allowed.
  if (maxKeys) *maxKeys = 0;
  SurfaceProvider* provider = CurrentProvider();
  if (!provider || !IsWubiSurfaceName(NameOf(provider))) return false;
  if (maxKeys) *maxKeys = kWubiCodeLength;
  return true;
}

bool KeyboardController::CurrentLanguageId(int* out) {
  SurfaceView* view = surfaceHost_ ? surfaceHost_->CurrentView() : nullptr;
  SurfaceProvider* provider = view ? view->Provider() : nullptr;
  // With a null `out` the provider isn't asked and the result is false.
  return provider && out && provider->GetLanguageId(out);
}

void KeyboardController::ReselectKeySets() {
  // Without a host the loop ends at once; view slots that are empty are skipped.
  for (int index = 0; surfaceHost_ && index < SurfaceHost::kMaxViews; ++index) {
    if (SurfaceView* view = surfaceHost_->ViewAt(index)) view->SelectKeySet();
  }
}
