/*
 * Turns the pointer events of a press into listener callbacks. A pointer-down resets the state of
 * the press, moves extend the stroke or compare the running result with the last one reported, and
 * the release is classified before EndPress clears the press. A callback may re-enter the tracker
 * and end the press, so the move handling looks at pressed_ again after the slide-up callback. The
 * memory of the last tap lies outside that reset, which lets two presses form a double tap.
 */
#include "ime/core/gestures/gesture_tracker.h"

#include "ime/core/config/config_store.h"
#include "ime/core/elements/ui_element.h"
#include "ime/core/gestures/gesture_geometry.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/keys/element_codes.h"
#include "platform/windows/windows.h"

namespace {

int CentreX(UiElement& element) {
  RECT rect;
  element.GetRect(&rect);
  return rect.left + (rect.right - rect.left) / 2;
}

}  // namespace

GestureTracker::GestureTracker(GestureListener& listener, KeyboardHost* owner, DWORD lastTapTime)
    : listener_(listener), owner_(owner), lastTapTime_(lastTapTime) {}

void GestureTracker::OnPointerDown(HWND window, int x, int y, UiElement* element, bool shortThreshold,
                                   bool pathMode) {
  path_.clear();
  start_ = {x, y};
  shortThreshold_ = shortThreshold;
  pathMode_ = pathMode;
  slideStarted_ = false;
  pressing_ = true;
  pressed_ = nullptr;
  runningResult_ = gesture::kTap;
  belowLine_ = true;
  slideUpLine_ = 0;
  if (pathMode_) path_.push_back(start_);
  if (!element) return;

  pressed_ = element;
  // At two pixels per unit a press at y = 200 puts the line at 150, and y = 149 is the first row
  // that counts as above it.
  slideUpLine_ = y - gesture::kSlideUpRise * ConfigStore::Instance()->Unit();
  if (HalvesRuleApplies()) {
    runningResult_ = x <= CentreX(*element) ? gesture::kLeft : gesture::kRight;
  }
  listener_.OnGestureChange(window, runningResult_, element);
  SetTimer(window, gesture::kLongPressTimerId, gesture::kLongPressDelay, nullptr);
}

void GestureTracker::OnPointerMove(HWND window, int x, int y) {
  if (!pressing_) return;
  if (pathMode_) {
    path_.push_back({x, y});
    const int strokeStart = gesture::kStrokeStartDistance * ConfigStore::Instance()->Unit();
    if (!slideStarted_ && gesture::Distance(start_, {x, y}) > strokeStart) {
      listener_.OnSlideStart();
      slideStarted_ = true;
    }
  }
  if (ReportHorizontalSlide(window, x, y) || !pressed_) return;

  FollowSlideUpLine(y);
  // Without this check CentreX below would dereference a null element.
  if (!pressed_) return;  // the listener ended the press
  // Moves are classified with the halves on, to match the result set at pointer-down, and with
  // double taps off, so that a move within the tap box cannot count as a second tap.
  const int result = ClassifyRelease(x, y, start_.x, start_.y, CentreX(*pressed_), true, false);
  if (result != runningResult_) {
    listener_.OnGestureChange(window, result, pressed_);
    runningResult_ = result;
    // The timer is not armed again when the pointer returns to the tap box, so a press that has
    // once changed its gesture gets no further ticks.
    KillTimer(window, gesture::kLongPressTimerId);
  }
}

void GestureTracker::OnPointerUp(HWND window, int x, int y, bool halves, bool doubleTap) {
  KillTimer(window, gesture::kLongPressTimerId);
  const UiElement* tapped = nullptr;
  if (slideStarted_) {
    path_.push_back({x, y});
    listener_.OnSlidePath(ClassifyPath());
  } else if (pressed_) {
    int result = ClassifyRelease(x, y, start_.x, start_.y, CentreX(*pressed_), halves, doubleTap);
    // A double tap is two taps on the same element with no other press between them.
    if (result == gesture::kDoubleTap && pressed_ != lastTapped_) result = gesture::kTap;
    // A double tap is remembered like a tap, so a quick third tap on the same element can be a
    // double tap again. A tap released without doubleTap is not remembered.
    if (doubleTap && (result == gesture::kTap || result == gesture::kDoubleTap)) tapped = pressed_;
    listener_.OnGestureEnd(result, pressed_);
  }
  lastTapped_ = tapped;
  // A stroke ends the press on its element too: nothing of it may outlive the release.
  EndPress(window);
}

void GestureTracker::EndPress(HWND window) {
  KillTimer(window, gesture::kLongPressTimerId);
  pressed_ = nullptr;
  pressing_ = false;
  slideStarted_ = false;
  path_.clear();
}

bool GestureTracker::ReportHorizontalSlide(HWND window, int x, int y) {
  if (pathMode_ || (pressed_ && pressed_->KeyCode() == elementcode::kSpaceKey)) return false;
  const int threshold = HorizontalSlideThreshold();
  if (x < start_.x && start_.x - x > threshold) {
    listener_.OnHorizontalSlide(window, gesture::kSlideLeftward, x, y);
    return true;
  }
  if (x > start_.x && x - start_.x > threshold) {
    listener_.OnHorizontalSlide(window, gesture::kSlideRightward, x, y);
    return true;
  }
  return false;
}

int GestureTracker::HorizontalSlideThreshold() const {
  const ConfigStore& config = *ConfigStore::Instance();
  const int distance = config.Settings.ShortSlideThreshold ? gesture::kReducedHorizontalSlideDistance
                                                           : gesture::kHorizontalSlideDistance;
  // Scaling comes before the division: 105 units at two pixels each give 210, and a fifth of that
  // is 42 pixels.
  const int threshold = config.Unit() * distance;
  return shortThreshold_ ? threshold / gesture::kShortThresholdDivisor : threshold;
}

void GestureTracker::FollowSlideUpLine(int y) {
  if (y < slideUpLine_) {
    if (belowLine_) {
      belowLine_ = false;
      listener_.OnSlideUp(pressed_);
    }
  } else {
    belowLine_ = true;
  }
}
