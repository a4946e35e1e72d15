// Laying the panels out again for a new screen or new options, repainting the whole keyboard,
// and bringing the typing state back to empty.

#include "ime/core/config/config_store.h"
#include "ime/core/controller/keyboard_controller.h"
#include "ime/core/elements/panel_base.h"
#include "platform/windows/windows.h"

namespace {

// The toolbar's strip below the key rows: one unit of gap and the toolbar; none without it.
int ToolbarStripHeight(const ConfigStore& config) {
  if (config.Settings.ToolbarHidden != 0) return 0;
  const int unit = config.Unit();
  const int toolbarUnits = ConfigStore::IsLandscape() ? 24 : (config.Settings.LargeToolbar != 0 ? 32 : 26);
  return unit + toolbarUnits * unit;
}

}  // namespace

void KeyboardController::Relayout() {
  const ConfigStore& config = *ConfigStore::Instance();
  if (pendingSizeTarget_) pendingSizeTarget_->SetPendingSipSize(config.ScreenWidth(), 4 * config.RowHeight());
  OnLayout(window_);
}

void KeyboardController::OnLayout(HWND window) {
  AdoptWindow(window);
  for (PanelBase* panel : panelList_) {
    if (panel) panel->Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 0);
  }
  InvalidateKeyboard();
}

void KeyboardController::InvalidateKeyboard() {
  const ConfigStore& config = *ConfigStore::Instance();
  const RECT keyboard{0, 0, config.ScreenWidth(), 4 * config.RowHeight() + ToolbarStripHeight(config)};
  InvalidateRect(window_, &keyboard, TRUE);
  UpdateWindow(window_);
}

void KeyboardController::ResetComposition() {
  composition_.typedKeys = {};
  composition_.keysAsTyped = {};
  composition_.readingChoices = {};
  composition_.strokeFilter = {};
  ClearUndo();
  NotifyTypedKeysChanged();
  composition_.currentCandidates = nullptr;
  UpdateMoreButton();
}

void KeyboardController::NotifyTypedKeysChanged() {}
