// How a release and a recorded stroke are classified.

#include <cstdlib>

#include "ime/core/config/config_store.h"
#include "ime/core/gestures/gesture_geometry.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/core/host/keyboard_host.h"
#include "platform/clock/clock.h"

using gesture::Distance;

bool GestureTracker::HalvesRuleApplies() const {
  return !owner_->HasActiveEngine() && ConfigStore::Instance()->Settings.FullQwerty == 0;
}

// The tap box is centred on the start point, not on the key. The tests run tap, below, beside,
// above, each relying on the earlier ones having failed.
int GestureTracker::ClassifyRelease(int x, int y, int startX, int startY, int centreX, bool halves,
                                    bool doubleTap) {
  const int u = ConfigStore::Instance()->Unit();
  const RECT box{startX - gesture::kTapBoxHalfWidth * u, startY - gesture::kTapBoxHalfHeight * u,
                 startX + gesture::kTapBoxHalfWidth * u, startY + gesture::kTapBoxHalfHeight * u};
  const bool leftHalf = startX <= centreX;
  const bool byHalves = halves && HalvesRuleApplies();

  // PtInRect leaves out the right and bottom edges; the inflated box takes them in, with one more
  // pixel at the left and top.
  RECT tapBox = box;
  InflateRect(&tapBox, 1, 1);
  if (PtInRect(&tapBox, {x, y})) {
    if (byHalves) return leftHalf ? gesture::kLeft : gesture::kRight;
    if (!doubleTap) return gesture::kTap;
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32.
    const DWORD sinceLastTap = now - lastTapTime_;
    // Stored on the second tap too, so a third quick tap is again a double tap.
    lastTapTime_ = now;
    return sinceLastTap < gesture::kDoubleTapInterval ? gesture::kDoubleTap : gesture::kTap;
  }

  if (y > box.bottom) {
    // Below and beside: the farther of the two distances from the box wins, sideways on a tie.
    const int down = y - box.bottom;
    if (x < box.left) return box.left - x >= down ? gesture::kLeft : gesture::kDown;
    if (x > box.right) return x - box.right >= down ? gesture::kRight : gesture::kDown;
    return gesture::kDown;
  }
  if (y >= box.top) return x >= startX ? gesture::kRight : gesture::kLeft;

  const int margin = gesture::kDiagonalMargin * u;
  if (x < box.left - margin) return gesture::kUpLeft;
  if (x > box.right + margin) return gesture::kUpRight;
  // With the halves rule an upward slide is never plain up: the half it started in picks the
  // diagonal.
  if (byHalves) return leftHalf ? gesture::kUpLeft : gesture::kUpRight;
  return gesture::kUp;
}

int GestureTracker::ClassifyPath() const {
  if (path_.size() < 3) return pathclass::kNone;
  const POINT first = path_.front();
  const POINT last = path_.back();
  const double chord = Distance(first, last);
  // A stroke whose points stray this far from the straight line between its ends is a curve.
  const double limit = chord + chord / 3;
  constexpr std::size_t kMinCurvePoints = 8;
  if (path_.size() >= kMinCurvePoints) {
    for (std::size_t i = 1; i + 1 < path_.size(); ++i) {
      // A chord of 90 gives a limit of 120: a point 45 off its middle makes about 127, a curve,
      // and one 30 off about 108, none. A closed stroke has limit 0, so straying from its start is
      // enough.
      if (Distance(first, path_[i]) + Distance(path_[i], last) > limit) return pathclass::kCurved;
    }
  }

  const bool right = first.x < last.x;
  const bool down = first.y < last.y;
  const int across = std::abs(first.x - last.x);
  const int fall = std::abs(first.y - last.y);
  if (right && fall < across / 3) return pathclass::kRightward;
  if (down && across < fall / 3) return pathclass::kDownward;
  // With 90 across, a fall of 30 is still rightward and 31 is down-right; a stroke that rises to
  // the right is rightward however steep.
  if (right) return down && fall > across / 3 ? pathclass::kDownRight : pathclass::kRightward;
  if (down) return pathclass::kDownLeft;
  return pathclass::kNone;  // drawn leftwards without falling, or upwards
}
