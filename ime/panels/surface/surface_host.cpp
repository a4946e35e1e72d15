#include "ime/panels/surface/surface_host.h"

#include <array>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/panels/surface/surface_provider_list.h"
#include "ime/panels/surface/surface_view.h"

namespace {

// The name of the selected surface's provider.
const std::u16string kSelectedSurfaceValue = SettingName(kSettingSelectedSurface);

// The stored surface, when it has a view; else the first surface. A surface beyond the views would
// leave a keyboard that shows and types nothing, after every restart.
int StoredSurfaceIndex(SurfaceProviderList& providers) {
  if (!ClassKeyValueExists(kSelectedSurfaceValue.c_str())) return 0;
  std::array<char16_t, 261> name{};
  if (!ReadClassKeyString(kSelectedSurfaceValue.c_str(), name)) return 0;
  const int index = providers.FindProviderByName(name.data());
  return index < 0 || index >= SurfaceHost::kMaxViews ? 0 : index;
}

// The toolbar's shift button: a tap steps off, one capital, caps lock; a long press or slide down
// goes to caps lock at once.
int NextCapitalMode(int mode, int result) {
  const bool toCapsLock = result == gesture::kDown || result == gesture::kLongPress;
  switch (mode) {
    case SurfaceView::kCapitalOff:
      return toCapsLock ? SurfaceView::kCapsLock : SurfaceView::kCapitalOnce;
    case SurfaceView::kCapitalOnce:
      return SurfaceView::kCapsLock;
    default:
      return SurfaceView::kCapitalOff;
  }
}

}  // namespace

SurfaceHost::SurfaceHost(KeyboardHost* host, SurfaceProviderList& providers)
    : PanelBase(host), providers_(providers) {
  const int count = providers_.ProviderCount();
  for (int i = 0; i < count && i < kMaxViews; ++i)
    views_[static_cast<std::size_t>(i)] = std::make_unique<SurfaceView>(host, i, this);
  current_ = StoredSurfaceIndex(providers_);
  SaveLayout();
  // A start on the stroke surface shows its Phone Pad as a selection would; the layout saved here
  // comes back with the next surface.
  SurfaceProvider* provider = ProviderAt(current_);
  if (provider && host_->IsStrokeSurfaceName(provider->GetName()) &&
      ConfigStore::Instance()->Settings.PhonePad == 0)
    ApplyLayout(0, 1);
  Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 0);
}

SurfaceHost::~SurfaceHost() = default;

SurfaceProvider* SurfaceHost::ProviderAt(int index) {
  return index >= 0 && index < providers_.ProviderCount() ? providers_.ProviderAt(index) : nullptr;
}

SurfaceView* SurfaceHost::ViewAt(int index) const {
  SurfaceProvider* provider = providers_.ProviderAt(index);
  if (provider == nullptr) return nullptr;
  for (const auto& view : views_) {
    if (view && view->Provider() == provider) return view.get();
  }
  return nullptr;
}

void SurfaceHost::SaveLayout() {
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  savedPhonePad_ = settings.PhonePad;
  savedFullQwerty_ = settings.FullQwerty;
}

void SurfaceHost::ApplyLayout(int fullQwerty, int phonePad) {
  SaveKeyLayout(fullQwerty, phonePad);
  for (const auto& view : views_) {
    if (view) view->SelectKeySet();
  }
}

void SurfaceHost::SelectSurface(int index) {
  // Only a surface with a view can be typed on.
  if (index < 0 || index >= providers_.ProviderCount() || ViewAt(index) == nullptr) return;
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  if (!host_->IsStrokeSurface()) {
    SaveLayout();
  } else if (settings.PhonePad != savedPhonePad_ || settings.FullQwerty != savedFullQwerty_) {
    ApplyLayout(savedFullQwerty_, savedPhonePad_);
  }
  current_ = index;
  if (SurfaceProvider* provider = providers_.ProviderAt(index)) {
    WriteClassKeyString(kSelectedSurfaceValue.c_str(), provider->GetName());
  }
  if (host_->IsStrokeSurface() && settings.PhonePad == 0) ApplyLayout(0, 1);
  Invalidate();
}

void SurfaceHost::OnPageCommand(int result, int commandId) {
  SurfaceView* view = CurrentView();
  if (view == nullptr) return;
  if (commandId == kCapitalModeCommand) {
    view->SetCapitalMode(NextCapitalMode(view->CapitalMode(), result));
  } else if (commandId == kNextLayoutCommand) {
    view->SwitchLayoutBySwipe(gesture::kSlideLeftward);
  }
}

void SurfaceHost::Layout(int x, int y, int /*flag*/) {
  PanelBase::Layout(x, y, 0);  // the host's own child list is empty
  for (const auto& view : views_) {
    if (view) view->Layout(x, y, 0);
  }
}

void SurfaceHost::OnPointerMove(HWND window, int x, int y) {
  if (SurfaceView* view = CurrentView()) view->OnPointerMove(window, x, y);
}
void SurfaceHost::OnPointerUp(HWND window, int x, int y) {
  if (SurfaceView* view = CurrentView()) view->OnPointerUp(window, x, y);
}
void SurfaceHost::OnPointerDown(HWND window, int x, int y) {
  if (SurfaceView* view = CurrentView()) view->OnPointerDown(window, x, y);
}
void SurfaceHost::OnTimer(HWND window, UINT id) {
  if (SurfaceView* view = CurrentView()) view->OnTimer(window, id);
}
void SurfaceHost::Paint(HWND window, HDC dc, const RECT* clip) {
  if (SurfaceView* view = CurrentView()) view->Paint(window, dc, clip);
}
LanguageEngine* SurfaceHost::Engine() {
  SurfaceView* view = CurrentView();
  return view != nullptr ? view->Engine() : nullptr;
}
void SurfaceHost::OnTypedKeysChanged(std::span<KeyObject* const> typedKeys, bool redraw) {
  if (SurfaceView* view = CurrentView()) view->OnTypedKeysChanged(typedKeys, redraw);
}
