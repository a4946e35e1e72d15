// The one-time tips: the controller's tip window shows them and records their dismissal.

#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/tips/tip_window.h"

bool KeyboardController::TipShows() const { return tipWindow_ && tipWindow_->Shows(); }

void KeyboardController::ShowTip(int id) {
  if (tipWindow_) tipWindow_->ShowIfNotSeen(id);
}

void KeyboardController::DismissTip() {
  if (tipWindow_) tipWindow_->Dismiss();
}
