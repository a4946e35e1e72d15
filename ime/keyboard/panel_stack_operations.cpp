// The stack of full-size panels as the panels drive it: a panel comes to the top when its
// function key or its button is tapped and closes itself by popping.

#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/function_keys/function_key.h"
#include "ime/panels/list_popup/list_popup.h"

PanelKind KeyboardController::TopPanelKind() { return panelStack_.TopKind(); }

void KeyboardController::ShowPanel(PanelKind kind) {
  recentWords_.Clear();
  if (ListPopup* list = OpenList()) {
    // A tap on a function key while a list is open closes the list (the language menu toggles
    // the language on its way out); on the panel's own key that is all it does.
    if (list->Items().front().kind == ListItemKind::kLanguageMenu) ToggleEnglish();
    list->Hide(0);
    if (panelStack_.TopKind() == kind) return;
  }
  if (panelStack_.TopKind() == kind) {
    // A tap on the function key of the panel on top opens its menu.
    if (FunctionKey* key = candidateBar_ ? candidateBar_->FunctionKeyOf(static_cast<int>(kind)) : nullptr) {
      switch (kind) {
        case PanelKind::kSurfaceHost:
          key->ShowLanguageMenu();
          break;
        case PanelKind::kNumberPad:
          key->ShowSentenceMenu1to4();
          break;
        case PanelKind::kSymbolPad:
          key->ShowSentenceMenu5to8();
          break;
        case PanelKind::kEditPad:
          key->ShowEditMenu();
          break;
        default:
          break;
      }
    }
  } else {
    if (!panelStack_.PanelOf(kind)) return;
    // The symbol pad does not type into next-word candidates.
    if (kind == PanelKind::kSymbolPad && candidateBar_ && candidateBar_->ItemCount() > 0 &&
        candidateBar_->Associated() != 0) {
      ResetComposition();
    }
    panelStack_.BringToTop(kind);
  }
  AfterStackChange();
}

PanelKind KeyboardController::PopPanel() {
  if (panelStack_.Empty()) return PanelKind::kNone;
  const PanelKind popped = panelStack_.Pop();
  AfterStackChange();
  return popped;
}

void KeyboardController::AfterStackChange() {
  const PanelKind top = panelStack_.TopKind();
  for (int mode = 0; candidateBar_ && mode < FunctionKey::kModeCount; ++mode) {
    if (FunctionKey* key = candidateBar_->FunctionKeyOf(mode))
      key->SetNotCurrent(static_cast<int>(top) == mode ? 0 : 1);
  }
  InvalidateKeyboard();
}
