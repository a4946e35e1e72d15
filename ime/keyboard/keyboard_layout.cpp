// Laying the panels out again for a new screen or new options, repainting the whole keyboard,
// and bringing the typing state back to empty.

#include "ime/core/config/config_store.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/keyboard/toolbar_strip.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/list_popup/list_popup.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_view.h"
#include "ime/panels/tips/tip_window.h"
#include "ime/panels/toolbar/toolbar.h"
#include "platform/windows/windows.h"

void KeyboardController::Relayout() {
  const ConfigStore& config = *ConfigStore::Instance();
  // The height passed on is that of the four key rows alone; InvalidateKeyboard adds the toolbar
  // strip when it repaints.
  if (pendingSizeTarget_) pendingSizeTarget_->SetPendingSipSize(config.ScreenWidth(), 4 * config.RowHeight());
  // The test for the host stands in the loop condition, so nothing runs before Init or after
  // Shutdown. A view slot may be empty.
  for (int index = 0; surfaceHost_ && index < SurfaceHost::kMaxViews; ++index) {
    if (SurfaceView* view = surfaceHost_->ViewAt(index)) view->RebuildLetterTables();
  }
  OnLayout(window_);
}

void KeyboardController::OnLayout(HWND window) {
  AdoptWindow(window);
  const int keyRowsHeight = 4 * ConfigStore::Instance()->RowHeight();
  // A tip that shows through a rotation is placed and wrapped for the new width.
  if (TipShows()) tipWindow_->Layout(0, keyRowsHeight, 0);
  for (PanelBase* panel : panelList_) {
    if (panel) panel->Layout(0, keyRowsHeight, 0);
  }
  if (candidateBar_) candidateBar_->Layout(0, keyRowsHeight, 0);
  if (listPopup_) listPopup_->Layout(0, keyRowsHeight, 0);
  if (toolbar_) toolbar_->Layout(0, keyRowsHeight, 0);
  SkinCache::Instance()->LoadSizeImages();
  InvalidateKeyboard();
}

void KeyboardController::InvalidateKeyboard() {
  const ConfigStore& config = *ConfigStore::Instance();
  const RECT keyboard{0, 0, config.ScreenWidth(), 4 * config.RowHeight() + ToolbarStripHeight(config)};
  InvalidateRect(window_, &keyboard, TRUE);
  // Paints before returning, so callers must have the panels and the typing state in order first.
  UpdateWindow(window_);
}

// Empties the typed keys and what hangs on them, but not the text and reading already chosen; a
// caller that ends the whole composition also needs DropComposedPart. The keys are cleared before
// the surface is notified, because the notice passes them on, and the More button comes last, once
// the candidates are gone.
void KeyboardController::ResetComposition() {
  composition_.typedKeys = {};
  composition_.keysAsTyped = {};
  composition_.readingChoices = {};
  composition_.strokeFilter = {};
  ClearUndo();
  NotifyTypedKeysChanged();
  composition_.currentCandidates = nullptr;
  if (candidateBar_) candidateBar_->ClearCandidates();
  LetterWindow::Instance()->Hide();
  UpdateMoreButton();
}

void KeyboardController::NotifyTypedKeysChanged() {
  // Under another panel the surface is told nothing. The second argument is true while no list is
  // open.
  if (surfaceHost_ && panelStack_.TopKind() == PanelKind::kSurfaceHost) {
    surfaceHost_->OnTypedKeysChanged(composition_.typedKeys, OpenList() == nullptr);
  }
}
