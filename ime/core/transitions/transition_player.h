#pragma once
// Runs one page animation at a time on the main window: a frame per timer tick, painted by the
// main window's paint handler, which paints nothing else while an animation is installed.

#include <memory>

#include "ime/core/transitions/animation.h"
#include "platform/windows/windows.h"

class KeyboardHost;

// The main window's timer of the running animation.
inline constexpr UINT kTransitionTimerId = 39423;

class TransitionPlayer {
 public:
  // The process's player, made for `host` on the first call.
  static TransitionPlayer* Instance(KeyboardHost* host);

  // Ends a running animation (its listener gets it back), installs `animation` and draws its
  // first frame. A null animation installs nothing.
  void Start(std::unique_ptr<Animation> animation, HWND window, TransitionListener* listener);
  // The timer's tick: paints the next frame now and arms the timer for the one after.
  void Step(HWND window);
  // The paint handler's call while an animation is installed.
  void Tick(HWND window, HDC dc, const RECT& paintArea);

  bool IsRunning() const { return animation_ != nullptr; }
  // Set whenever an animation ends or is replaced; the controller clears it after a pointer-up.
  bool Finished() const { return finished_; }
  void ClearFinished() { finished_ = false; }
  int Frame() const { return frame_; }

 private:
  explicit TransitionPlayer(KeyboardHost* host) : host_(host) {}
  void Finish(HWND window);

  bool finished_ = false;
  std::unique_ptr<Animation> animation_;
  TransitionListener* listener_ = nullptr;
  int frame_ = 0;
  KeyboardHost* host_;
};
