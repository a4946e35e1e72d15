// The main window's pointer, timer and paint events, each handed to the element that should
// have it.

#include "ime/keyboard/keyboard_controller.h"
#include "ime/core/elements/panel_base.h"
#include "ime/core/elements/ui_element.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/surface/press_effect.h"
#include "ime/panels/tips/tip_window.h"
#include "platform/graphics/gdi.h"
#include "platform/windows/windows.h"

// Events that arrive while a page transition runs are dropped; the player paints instead.
bool KeyboardController::TransitionRuns() { return TransitionPlayer::Instance(this)->IsRunning(); }

void KeyboardController::OnPointerDown(HWND window, int x, int y) {
  AdoptWindow(window);
  KillTimer(window_, kIdleTimerId);
  SetTimer(window_, kIdleTimerId, kIdleTimerPeriod, nullptr);
  if (TransitionRuns() || TipShows()) return;
  SetCapture(window_);
  const PressTargets targets = CurrentTargets();
  capture_ = FindPressTarget(targets, POINT{x, y});
  if (UiElement* element = CapturedElement(targets, capture_)) element->OnPointerDown(window_, x, y);
}

void KeyboardController::OnPointerMove(HWND window, int x, int y) {
  AdoptWindow(window);
  if (TransitionRuns() || TipShows()) return;
  if (UiElement* element = CapturedElement(CurrentTargets(), capture_)) element->OnPointerMove(window_, x, y);
}

void KeyboardController::OnPointerUp(HWND window, int x, int y) {
  AdoptWindow(window);
  // The press that began while the tip showed was not captured; its release dismisses the tip.
  if (!TransitionRuns() && TipShows()) {
    tipWindow_->Dismiss();
    return;
  }
  // A press that a transition interrupted still ends here, so its element holds no capture (and
  // gets no timers) after the transition; its release is not delivered.
  UiElement* element = TransitionRuns() ? nullptr : CapturedElement(CurrentTargets(), capture_);
  capture_ = Capture::kNothing;
  if (element) element->OnPointerUp(window_, x, y);
  ReleaseCapture();
  TransitionPlayer& player = *TransitionPlayer::Instance(this);
  if (!player.IsRunning() && player.Finished()) {
    player.ClearFinished();
    if (candidateBar_) {
      RECT bar;
      InvalidateRect(window_, candidateBar_->GetRect(&bar), FALSE);
      UpdateWindow(window_);
    }
  }
}

void KeyboardController::OnTimer(HWND window, UINT id) {
  AdoptWindow(window);
  if (id == kIdleTimerId) {
    KillTimer(window_, kIdleTimerId);
    recentWords_.Clear();
    return;
  }
  if (id == kTransitionTimerId && TransitionRuns()) {
    TransitionPlayer::Instance(this)->Step(window_);
    return;
  }
  if (TipShows()) {
    tipWindow_->OnTimer(window_, id);
    return;
  }
  if (UiElement* element = CapturedElement(CurrentTargets(), capture_)) element->OnTimer(window_, id);
}

void KeyboardController::OnPaint(HWND window, HDC dc, const RECT* rect) {
  AdoptWindow(window);
  if (!rect) return;
  if (TransitionRuns()) {
    TransitionPlayer::Instance(this)->Tick(window_, dc, *rect);
    return;
  }
  SkinCache& skin = *SkinCache::Instance();
  HDC buffer = skin.PaintBuffer(window_);
  FillRect(buffer, rect, skin.BackgroundBrush1());
  PaintLayers layers;
  layers.targets = CurrentTargets();
  if (pressEffect_ && pressEffect_->Source()) layers.pressEffect = pressEffect_.get();
  if (TipShows()) layers.tip = tipWindow_.get();
  PaintLayersInto(layers, window_, buffer, *rect);
  BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, buffer, rect->left,
         rect->top, SRCCOPY);
}
