/*
 * Steps one animation at a time through its frames. Step invalidates the frame's area and forces a
 * paint, the paint handler calls Tick to draw and count the frame, and Step then arms the timer
 * for the next.
 */
#include "ime/core/transitions/transition_player.h"

#include <utility>

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"

TransitionPlayer* TransitionPlayer::Instance(KeyboardHost* host) {
  static TransitionPlayer* player = new TransitionPlayer(host);
  return player;
}

void TransitionPlayer::Start(std::unique_ptr<Animation> animation, HWND window,
                             TransitionListener* listener) {
  // Comes before the null check, so starting a null animation still ends the running one.
  if (animation_) Finish(window);
  if (!animation) return;
  animation_ = std::move(animation);
  listener_ = listener;
  frame_ = 0;
  if (listener_) listener_->OnTransitionStart(*animation_);
  Step(window);
}

void TransitionPlayer::Step(HWND window) {
  KillTimer(window, kTransitionTimerId);
  if (!animation_) return;
  if (animation_->IsDone(frame_)) {
    Finish(window);
    return;
  }
  const RECT area = animation_->GetRect(frame_);
  InvalidateRect(window, &area, FALSE);
  UpdateWindow(window);
  // The forced paint may have reached Tick and ended the animation, so it is tested again before
  // the timer is set.
  if (animation_)
    SetTimer(window, kTransitionTimerId, static_cast<UINT>(animation_->FrameDelay(frame_)), nullptr);
}

void TransitionPlayer::Tick(HWND window, HDC dc, const RECT& paintArea) {
  if (!animation_ || animation_->IsDone(frame_)) return;
  animation_->Draw(window, dc, paintArea, frame_);
  ++frame_;
  if (!animation_->IsDone(frame_)) return;
  Finish(window);
  if (ConfigStore::IsLandscape() && host_) host_->InvalidateKeyboard();
}

void TransitionPlayer::Finish(HWND window) {
  KillTimer(window, kTransitionTimerId);
  // The fields are cleared before the listener is called, so a listener that starts another
  // animation does not find the old one still installed.
  std::unique_ptr<Animation> ended = std::move(animation_);
  TransitionListener* listener = std::exchange(listener_, nullptr);
  frame_ = 0;
  // Without a listener the ended animation is freed here.
  if (listener) listener->OnTransitionDone(std::move(ended));
  finished_ = true;
}
