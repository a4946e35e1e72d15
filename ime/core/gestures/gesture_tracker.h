#pragma once
// Classifies one press at a time from its pointer events and reports it to a GestureListener:
// taps and double taps, slides in seven directions, crossings of the slide-up line, horizontal
// slides far enough to turn a page, and in path mode the stroke the pointer drew. Distances are
// in layout units u (ConfigStore::Unit), times in milliseconds of GetTickCount.
//
// A press runs from OnPointerDown to OnPointerUp, or to EndPress. Moves outside a press report
// nothing, so a listener that ends the press itself (a horizontal slide that switches the layout,
// a long press that opens a menu) hears no more of that touch.

#include <vector>

#include "platform/base/win_types.h"
#include "platform/graphics/rect.h"

class GestureListener;
class KeyboardHost;
class UiElement;

class GestureTracker {
 public:
  // `lastTapTime` is the tick count a first tap is measured against for a double tap.
  GestureTracker(GestureListener& listener, KeyboardHost* owner, DWORD lastTapTime);

  // Starts a press at (x, y) on `element`. Without an element the tracker only follows the
  // pointer (horizontal slides and, in path mode, the stroke): no other callback, no timer.
  // `shortThreshold` makes a horizontal slide five times shorter; `pathMode` records the stroke.
  void OnPointerDown(HWND window, int x, int y, UiElement* element, bool shortThreshold, bool pathMode);
  void OnPointerMove(HWND window, int x, int y);
  // Ends the press: a stroke, or the gesture result of the release on the pressed element.
  // `halves` lets the halves rule pick the key's side; `doubleTap` lets a quick second tap count.
  void OnPointerUp(HWND window, int x, int y, bool halves, bool doubleTap);
  // Ends the press without a result: the rest of the touch, its release included, reports nothing.
  void EndPress(HWND window);

  // The gesture of a release at (x, y) for a press started at (startX, startY) on an element whose
  // centre is at centreX. A tap with `doubleTap` set is timed against the previous one.
  int ClassifyRelease(int x, int y, int startX, int startY, int centreX, bool halves, bool doubleTap);
  // The class of the recorded stroke.
  int ClassifyPath() const;

  UiElement* PressedElement() const { return pressed_; }
  // The last result reported through OnGestureChange during this press.
  int RunningResult() const { return runningResult_; }

 private:
  // No language engine serves the surface and Full QWERTY is off: a two-letter key picks its
  // letter by the half it was touched on.
  bool HalvesRuleApplies() const;
  int HorizontalSlideThreshold() const;
  // The horizontal slide, when the move is far enough sideways to be one; true when reported.
  bool ReportHorizontalSlide(HWND window, int x, int y);
  void FollowSlideUpLine(int y);

  GestureListener& listener_;
  KeyboardHost* owner_;
  // Path mode: every point of the press, from the pointer-down on.
  std::vector<POINT> path_;
  POINT start_{};
  bool shortThreshold_ = false;
  bool pathMode_ = false;
  bool slideStarted_ = false;
  // Between a pointer-down and its pointer-up.
  bool pressing_ = false;
  UiElement* pressed_ = nullptr;
  int runningResult_ = 0;
  // The pointer is at or below the slide-up line, so the next crossing is reported.
  bool belowLine_ = true;
  int slideUpLine_ = 0;
  // Survive the presses: they are what makes a double tap. The element is only compared.
  DWORD lastTapTime_;
  const UiElement* lastTapped_ = nullptr;
};
