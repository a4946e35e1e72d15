// The stack of full-size panels as the panels drive it: a panel comes to the top when its
// function key or its button is tapped and closes itself by popping.

#include "ime/core/controller/keyboard_controller.h"

PanelKind KeyboardController::TopPanelKind() { return panelStack_.TopKind(); }

void KeyboardController::ShowPanel(PanelKind kind) {
  recentWords_.Clear();
  if (panelStack_.TopKind() != kind && !panelStack_.BringToTop(kind)) return;
  InvalidateKeyboard();
}

PanelKind KeyboardController::PopPanel() {
  if (panelStack_.Empty()) return PanelKind::kNone;
  const PanelKind popped = panelStack_.Pop();
  InvalidateKeyboard();
  return popped;
}
