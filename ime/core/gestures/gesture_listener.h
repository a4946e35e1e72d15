#pragma once
// How a gesture tracker reports a press to the panel that feeds it. Every callback comes from
// inside one of the tracker's pointer operations, on the input panel's thread.

#include "platform/base/win_types.h"

class UiElement;

class GestureListener {
 public:
  // The press ended with `result` (gesture_results.h) on `element`, the element pressed at
  // pointer-down. Not called for a press that became a stroke (OnSlidePath instead).
  virtual void OnGestureEnd(int result, UiElement* element) = 0;
  // The pointer went above the slide-up line; once per crossing.
  virtual void OnSlideUp(UiElement* element) = 0;
  // At pointer-down with the initial result, then whenever the running result changes.
  virtual void OnGestureChange(HWND window, int result, UiElement* element) = 0;
  // The pointer is beyond the horizontal-slide distance, `direction` 0 left and 1 right; called on
  // every move out there, so a listener that acts once must guard against the repeats.
  virtual void OnHorizontalSlide(HWND /*window*/, int /*direction*/, int /*x*/, int /*y*/) {}
  // Path mode: the press ended as a stroke of class `pathClass` (gesture_results.h).
  virtual void OnSlidePath(int /*pathClass*/) {}
  // Path mode: the pointer moved far enough from the start for the press to become a stroke.
  virtual void OnSlideStart() {}

 protected:
  ~GestureListener() = default;
};
