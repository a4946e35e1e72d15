// What the panels ask the controller about its state: the active engine, the composition, the
// list pop-up and the pages of what is shown.

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/elements/panel_base.h"
#include "ime/keyboard/engine_options.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/function_keys/function_key.h"
#include "ime/panels/list_popup/list_popup.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_view.h"
#include "ime/panels/toolbar/toolbar.h"

// Gives the engine that may be used right now, or null. An engine set for tests goes before the
// one of the surface host, and an empty panel stack yields null even then. Turning prediction off
// hides a Western engine only, since other engines are needed to convert the keys at all.
LanguageEngine* KeyboardController::ActiveEngine() {
  if (!panelStack_.Top()) return nullptr;
  PanelBase* surfaceHost = panelStack_.PanelOf(PanelKind::kSurfaceHost);
  LanguageEngine* engine = testEngine_ ? testEngine_ : surfaceHost ? surfaceHost->Engine() : nullptr;
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  // Applied before the prediction check, so the engine receives current options even when null is
  // returned.
  if (engine) ApplyEngineOptions(*engine, settings);
  if (engine && !engine->IsWestern()) return engine;
  return settings.PredictiveInput != 0 ? engine : nullptr;
}

bool KeyboardController::HasActiveEngine() { return ActiveEngine() != nullptr; }

// The recent words are dropped whether prediction goes on or off. The held setting must be
// assigned before the save, which reads it through the pointer.
void KeyboardController::SetPrediction(int on) {
  recentWords_.Clear();
  ConfigStore& config = *ConfigStore::Instance();
  config.Settings.PredictiveInput = on;
  config.SaveSetting(kSettingPredictiveInput, &config.Settings.PredictiveInput);
}

// A stored reading counts on its own, so a conversion in progress is still reported while the bar
// is empty.
bool KeyboardController::IsComposing() {
  return (candidateBar_ && candidateBar_->ItemCount() > 0) || !composition_.composedReading.empty();
}

bool KeyboardController::GetCompositionState(int* associated) {
  if (associated) *associated = candidateBar_ ? candidateBar_->Associated() : 0;
  return IsComposing();
}

// Without a current surface view caps lock counts as off.
bool KeyboardController::IsCapsLock() {
  constexpr int kCapsLock = 2;
  SurfaceView* view = surfaceHost_ ? surfaceHost_->CurrentView() : nullptr;
  return view && view->CapitalMode() == kCapsLock;
}

bool KeyboardController::HasCandidates() {
  return composition_.currentCandidates && !composition_.currentCandidates->empty();
}

// `kind` is written only when the result is true; the first item speaks for the whole list.
bool KeyboardController::ListPopupKind(int* kind) {
  ListPopup* list = OpenList();
  if (!list) return false;
  if (kind) *kind = static_cast<int>(list->Items().front().kind);
  return true;
}

bool KeyboardController::IsCandidateListShown() {
  ListPopup* list = OpenList();
  return list && list->Items().front().kind == ListItemKind::kCandidateList;
}

// An open list takes the command ahead of the panel beneath it, so paging moves what the user sees
// on top.
void KeyboardController::PageCommand(int result, int id) {
  if (ListPopup* list = OpenList()) {
    list->OnPageCommand(result, id);
  } else if (PanelBase* top = panelStack_.Top()) {
    top->OnPageCommand(result, id);
  }
}

std::u16string KeyboardController::PageText(int id) {
  constexpr int kPageLabel = 9;
  PanelBase* top = panelStack_.Top();
  // Checked before the panel, so an open list supplies the page label even with an empty panel
  // stack.
  if (id == kPageLabel && OpenList()) return OpenList()->PageLabel();
  if (!top) return u"";
  if (id == kPageLabel) return top->PageLabel();
  if (id == pagecommand::kPin) return top->IsPinned() ? u"1" : u"0";
  return u"";
}

void KeyboardController::RedrawToolbarButtons(int id) {
  if (toolbar_) toolbar_->RepaintButtons(id);
}

void KeyboardController::ShowLanguageMenu() {
  if (FunctionKey* key = candidateBar_ ? candidateBar_->FunctionKeyOf(0) : nullptr) key->ShowLanguageMenu();
}
