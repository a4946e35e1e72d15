/*
 * Presses, moves and releases a pointer on a gesture tracker and compares the callbacks, logged as
 * strings in the order they arrive, with the expected list. The fixture's helpers express points
 * as distances from a fixed start point, in layout units plus single pixels, so that the same edge
 * cases hold at both scales. Time comes from the test device's clock, which the tests advance by
 * hand to separate taps and to let the long-press timer tick. Taking the log empties it, so a
 * check covers what happened since the last one.
 */
#include "ime/core/gestures/gesture_tracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/element_codes.h"

using Log = std::vector<std::string>;
using testing::NiceMock;
using testing::Return;

namespace {

// Logs every callback as "<callback> <value>", then runs `then` with the entry.
class RecordingListener : public GestureListener {
 public:
  void OnGestureEnd(int result, UiElement*) override { Record("end " + std::to_string(result)); }
  void OnSlideUp(UiElement*) override { Record("slide up"); }
  void OnGestureChange(HWND, int result, UiElement*) override { Record("change " + std::to_string(result)); }
  void OnHorizontalSlide(HWND, int direction, int, int) override {
    Record("horizontal " + std::to_string(direction));
  }
  void OnSlidePath(int pathClass) override { Record("path " + std::to_string(pathClass)); }
  void OnSlideStart() override { Record("stroke"); }

  Log log;
  // Runs inside the tracker's callback, so a test can use it to end the press while the tracker is
  // still handling a move.
  std::function<void(const std::string&)> then;

 private:
  void Record(const std::string& entry) {
    // The entry is logged before the hook runs, so that callbacks caused by the hook appear after
    // the one that set it off.
    log.push_back(entry);
    if (then) then(entry);
  }
};

// A distance of `units` layout units and `pixels` pixels.
struct Span {
  int units;
  int pixels = 0;
};

// Runs at u = 1 (QVGA) and u = 2 (VGA). Presses start in the middle of a key whose centre is the
// start point's x; an engine is active and Full QWERTY on, so the halves rule is off unless a
// test turns it on.
class GestureTrackerTest : public testing::TestWithParam<int> {
 protected:
  GestureTrackerTest() {
    ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
    // The tracker took its starting tick count when the members were built, before this body runs,
    // so the first tap comes at least 1000 ms later, well past the 300 ms interval.
    device_.Clock().Advance(1000);  // the first tap of a test is never a double tap
    Config().Settings.FullQwerty = 1;
    Config().Settings.ShortSlideThreshold = 0;
  }

  int U() const { return GetParam(); }
  int Px(Span span) const { return span.units * U() + span.pixels; }
  static ConfigStore& Config() { return KeyboardTestDevice::Config(); }
  // The point (dx, dy) away from the start point.
  POINT At(Span dx, Span dy) const { return {start_.x + Px(dx), start_.y + Px(dy)}; }

  // Both conditions have to change, since the constructor switches the rule off twice over, by the
  // active engine and by Full QWERTY.
  void TurnHalvesRuleOn() {
    ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(false));
    Config().Settings.FullQwerty = 0;
  }

  void Down(POINT point, UiElement* element, bool shortThreshold = false, bool pathMode = false) {
    tracker_.OnPointerDown(window_, point.x, point.y, element, shortThreshold, pathMode);
  }
  void Move(POINT point) { tracker_.OnPointerMove(window_, point.x, point.y); }
  void Up(POINT point, bool halves = false, bool doubleTap = false) {
    tracker_.OnPointerUp(window_, point.x, point.y, halves, doubleTap);
  }
  // Swaps in an empty log, so that the next check starts afresh.
  Log TakeLog() { return std::exchange(listener_.log, {}); }

  // A press on the key from the start point to `release`, with only the release classified.
  Log Release(POINT release, bool halves = false, bool doubleTap = false) {
    Down(start_, &key_);
    Up(release, halves, doubleTap);
    return TakeLog();
  }

  KeyboardTestDevice device_{GetParam()};
  HWND window_ = device_.Window();
  NiceMock<MockKeyboardHost> host_;
  RecordingListener listener_;
  GestureTracker tracker_{listener_, &host_, GetTickCount()};
  // Declared before key_, whose rectangle is computed from it.
  const POINT start_{100 * U(), 100 * U()};
  // The key is 48u wide and 36u high around the start point. At two pixels per unit it spans x
  // from 152 to 248, which puts its centre at 200, the x of the start point.
  TestElement key_{&host_,
                   {start_.x - 24 * U(), start_.y - 18 * U(), start_.x + 24 * U(), start_.y + 18 * U()}};
};

INSTANTIATE_TEST_SUITE_P(Units, GestureTrackerTest, testing::Values(1, 2),
                         [](const auto& info) { return "u" + std::to_string(info.param); });

struct ReleaseCase {
  const char* what;
  Span dx;
  Span dy;
  int result;
};

// The tap box is 22u x 25u around the start, reaching one pixel further on every side.
const ReleaseCase kReleaseCases[] = {
    {"right edge inside", {22}, {0}, gesture::kTap},
    {"right edge outside", {22, 1}, {0}, gesture::kRight},
    {"left edge inside", {-22, -1}, {0}, gesture::kTap},
    {"left edge outside", {-22, -2}, {0}, gesture::kLeft},
    {"bottom edge inside", {0}, {25}, gesture::kTap},
    {"bottom edge outside", {0}, {25, 1}, gesture::kDown},
    {"top edge inside", {0}, {-25, -1}, gesture::kTap},
    {"top edge outside", {0}, {-25, -2}, gesture::kUp},
    {"far right, level", {60}, {20}, gesture::kRight},
    {"far left, level", {-60}, {-20}, gesture::kLeft},
    // Below and beside the box the larger distance from it wins, sideways on a tie.
    {"below left, tie", {-22, -10}, {25, 10}, gesture::kLeft},
    {"below left, lower", {-22, -10}, {25, 11}, gesture::kDown},
    {"below right, tie", {22, 10}, {25, 10}, gesture::kRight},
    {"below right, lower", {22, 10}, {25, 11}, gesture::kDown},
    // Above the box, 5u beside it is still up.
    {"above, 2u right of the box", {24}, {-30}, gesture::kUp},
    {"above, 5u right of the box", {27}, {-30}, gesture::kUp},
    {"above, beyond 5u right", {27, 1}, {-30}, gesture::kUpRight},
    {"above, 6u right of the box", {28}, {-30}, gesture::kUpRight},
    {"above, 5u left of the box", {-27}, {-30}, gesture::kUp},
    {"above, beyond 5u left", {-27, -1}, {-30}, gesture::kUpLeft},
};

// No moves are sent, so the log holds the initial tap of the pointer-down and then the result of
// the release.
TEST_P(GestureTrackerTest, AReleaseIsClassifiedByWhereItLiesFromTheTapBox) {
  for (const ReleaseCase& c : kReleaseCases) {
    EXPECT_EQ(Release(At(c.dx, c.dy)), (Log{"change 0", "end " + std::to_string(c.result)})) << c.what;
  }
}

TEST_P(GestureTrackerTest, WithTheHalvesRuleAKeyPicksTheHalfItWasTouchedOn) {
  TurnHalvesRuleOn();
  const POINT leftHalf = start_;  // the centre itself belongs to the left half
  // One pixel past the centre is enough for the right half, because the tracker compares with x <=
  // centre.
  const POINT rightHalf{start_.x + 1, start_.y};
  struct Case {
    POINT down;
    Span dx, dy;
    bool halves;
    Log log;
  };
  const Case cases[] = {
      {leftHalf, {0}, {0}, true, {"change 2", "end 2"}},
      {rightHalf, {0}, {0}, true, {"change 3", "end 3"}},
      {leftHalf, {0}, {-30}, true, {"change 2", "end 5"}},
      {rightHalf, {0}, {-30}, true, {"change 3", "end 6"}},
      // The halves flag of the release decides the release; the press reports its half anyway.
      {leftHalf, {0}, {0}, false, {"change 2", "end 0"}},
      {rightHalf, {0}, {-30}, false, {"change 3", "end 4"}},
  };
  for (const Case& c : cases) {
    Down(c.down, &key_);
    Up({c.down.x + Px(c.dx), c.down.y + Px(c.dy)}, c.halves);
    EXPECT_EQ(TakeLog(), c.log) << c.down.x << "," << Px(c.dy) << " halves " << c.halves;
  }
}

TEST_P(GestureTrackerTest, TheHalvesRuleNeedsNoEngineAndFullQwertyOff) {
  TurnHalvesRuleOn();
  // The two settings are tried one at a time: first Full QWERTY on without an engine, then an
  // engine with Full QWERTY off. Either one alone must keep the halves out, even though the
  // release asks for them.
  Config().Settings.FullQwerty = 1;
  EXPECT_EQ(Release(start_, true), (Log{"change 0", "end 0"}));
  Config().Settings.FullQwerty = 0;
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
  EXPECT_EQ(Release(start_, true), (Log{"change 0", "end 0"}));
}

TEST_P(GestureTrackerTest, ADoubleTapIsASecondTapWithinThreeHundredMilliseconds) {
  struct Case {
    DWORD interval;
    bool doubleTap;
    int second;
  };
  const Case cases[] = {
      {299, true, gesture::kDoubleTap}, {300, true, gesture::kTap}, {10, false, gesture::kTap}};
  for (const Case& c : cases) {
    // Separates the cases: without the pause the last tap of one case could pair with the first
    // tap of the next.
    device_.Clock().Advance(1000);
    EXPECT_EQ(Release(start_, false, c.doubleTap), (Log{"change 0", "end 0"}));
    device_.Clock().Advance(c.interval);
    EXPECT_EQ(Release(start_, false, c.doubleTap), (Log{"change 0", "end " + std::to_string(c.second)}))
        << c.interval << " ms";
  }
}

TEST_P(GestureTrackerTest, EveryTapRestartsTheDoubleTapClock) {
  // The taps fall at 0, 200 and 400 ms. The third is 400 ms after the first but 200 ms after the
  // second, so it is a double tap only because the second one restarted the clock.
  for (int result : {gesture::kTap, gesture::kDoubleTap, gesture::kDoubleTap}) {
    EXPECT_EQ(Release(start_, false, true), (Log{"change 0", "end " + std::to_string(result)}));
    device_.Clock().Advance(200);
  }
  // A slide in between is no tap: the clock runs on from the last one.
  EXPECT_EQ(Release(At({40}, {0}), false, true), (Log{"change 0", "end 3"}));
  // The last tap now lies 400 ms back and the slide 200 ms, so a slide that restarted the clock
  // would bring the time back under 300 ms. The slide also made the tracker forget the tapped
  // element.
  device_.Clock().Advance(200);
  EXPECT_EQ(Release(start_, false, true), (Log{"change 0", "end 0"}));
}

// The tap comes 100 ms after the tick count the tracker was given, inside the interval. It still
// ends as a tap, because no element has been tapped before and the pressed one cannot match.
TEST_P(GestureTrackerTest, TheFirstTapOfATrackerIsNeverADoubleTap) {
  GestureTracker fresh{listener_, &host_, GetTickCount()};
  device_.Clock().Advance(100);
  fresh.OnPointerDown(window_, start_.x, start_.y, &key_, false, false);
  fresh.OnPointerUp(window_, start_.x, start_.y, false, true);
  EXPECT_EQ(TakeLog(), (Log{"change 0", "end 0"}));
}

TEST_P(GestureTrackerTest, ADoubleTapIsTwoTapsOnTheSameElementWithNothingBetween) {
  // The start point lies outside this rectangle, which does not matter here: the tracker takes the
  // element it is handed and does not look for one under the pointer.
  TestElement other{&host_, {0, 0, 10 * U(), 10 * U()}};
  struct Case {
    const char* between;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"a tap on a key that takes no double taps",
       [&] {
         Down(start_, &other);
         Up(start_);
       }},
      {"a tap on another element that takes them",
       [&] {
         Down(start_, &other);
         Up(start_, false, true);
       }},
      {"a press on no element",
       [&] {
         Down(start_, nullptr);
         Up(start_, false, true);
       }},
  };
  // The two taps on the key are 100 ms apart, close enough for a double tap, so it is the press
  // between them that has to prevent it.
  for (const Case& c : cases) {
    device_.Clock().Advance(1000);
    Release(start_, false, true);
    device_.Clock().Advance(50);
    c.press();
    // Drops what the press in between logged, which differs from case to case.
    TakeLog();
    device_.Clock().Advance(50);
    EXPECT_EQ(Release(start_, false, true), (Log{"change 0", "end 0"})) << c.between;
  }
}

// The second tap is 0x40, or 64, milliseconds after the first, although its tick count is the
// smaller number. Unsigned subtraction gives 0x20 - 0xFFFFFFE0 = 0x40, while comparing the counts
// directly would go wrong at the wrap.
TEST(GestureTrackerClockTest, ADoubleTapSpansTheWrapOfTheTickCount) {
  KeyboardTestDevice device(1, 0xFFFFFE00u);
  NiceMock<MockKeyboardHost> host;
  RecordingListener listener;
  GestureTracker tracker{listener, &host, GetTickCount()};
  TestElement key{&host, {0, 0, 48, 36}};
  device.Clock().Advance(0x1E0);  // the first tap at 0xFFFFFFE0
  for (int i = 0; i < 2; ++i) {
    tracker.OnPointerDown(device.Window(), 20, 20, &key, false, false);
    tracker.OnPointerUp(device.Window(), 20, 20, false, true);
    device.Clock().Advance(0x40);  // the second at 0x00000020
  }
  EXPECT_EQ(listener.log, (Log{"change 0", "end 0", "change 0", "end 1"}));
}

// The moves to (10, 10) and (35, 5) log nothing, as they repeat the running result. The move to
// (0, -30) logs two entries, the line crossing first and then the new result. The release reports
// its own result, 7, without a change before it, although the running result was a tap again.
TEST_P(GestureTrackerTest, TheRunningResultIsReportedAsItChanges) {
  Down(start_, &key_);
  Move(At({10}, {10}));
  Move(At({30}, {0}));
  Move(At({35}, {5}));
  Move(At({0}, {-30}));
  Move(At({0}, {30}));
  Move(start_);
  EXPECT_EQ(tracker_.RunningResult(), gesture::kTap);
  Up(At({0}, {30}));
  EXPECT_EQ(TakeLog(),
            (Log{"change 0", "change 3", "slide up", "change 4", "change 7", "change 0", "end 7"}));
}

TEST_P(GestureTrackerTest, CrossingTheSlideUpLineIsReportedOncePerCrossing) {
  Down(start_, &key_);
  Move(At({0}, {-25}));  // on the line: still below it
  EXPECT_EQ(TakeLog(), (Log{"change 0"}));
  // One pixel above the line is a crossing but still a tap, since the tap box reaches one pixel
  // further than 25u. The change to a slide up therefore comes with the next move, at 40u.
  Move(At({0}, {-25, -1}));
  Move(At({0}, {-40}));
  EXPECT_EQ(TakeLog(), (Log{"slide up", "change 4"}));
  // Returning to the line itself is enough to make the next crossing count.
  Move(At({0}, {-25}));
  Move(At({0}, {-25, -1}));
  EXPECT_EQ(TakeLog(), (Log{"change 0", "slide up"}));
}

struct ThresholdCase {
  bool shortThreshold;
  int setting40;
  int units;  // the longest travel that is not yet a horizontal slide
};

// The surface's threshold and a pad's, five times shorter; setting 40 shortens both.
const ThresholdCase kThresholdCases[] = {{false, 0, 115}, {false, 1, 105}, {true, 0, 23}, {true, 1, 21}};

TEST_P(GestureTrackerTest, AMoveBeyondTheThresholdSidewaysIsAHorizontalSlide) {
  for (const ThresholdCase& c : kThresholdCases) {
    Config().Settings.ShortSlideThreshold = c.setting40;
    for (int direction : {-1, 1}) {
      // Without an element the press logs no initial result and no end, which leaves the
      // horizontal slide as the single entry.
      Down(start_, nullptr, c.shortThreshold);
      Move(At({direction * c.units}, {0}));
      // One pixel beyond the limit on the side of travel. At two pixels per unit and 115u, the
      // move to 230 pixels is silent and the one to 231 is reported.
      Move(At({direction * c.units, direction}, {0}));
      Up(start_);
      EXPECT_EQ(TakeLog(), (Log{direction < 0 ? "horizontal 0" : "horizontal 1"}))
          << c.units << "u, direction " << direction;
    }
  }
}

// Both moves are also 40u up, above the slide-up line, yet neither a slide up nor a changed result
// is logged, because the horizontal slide returns first. The release is still classified, as up
// and to the left.
TEST_P(GestureTrackerTest, AHorizontalSlideEndsTheMovesHandling) {
  Down(start_, &key_);
  Move(At({-115, -1}, {-40}));
  Move(At({-116}, {-40}));
  EXPECT_EQ(TakeLog(), (Log{"change 0", "horizontal 0", "horizontal 0"}));
  Up(At({-116}, {-40}));
  EXPECT_EQ(TakeLog(), (Log{"end 5"}));
}

TEST_P(GestureTrackerTest, NeitherTheSpaceControlNorAStrokeSlidesHorizontally) {
  RECT rect;
  // GetRect fills rect and its result is dereferenced, which gives this element the same place as
  // the key.
  TestElement space{&host_, *key_.GetRect(&rect), elementcode::kSpaceKey};
  // The short threshold puts the limit at 23u, so the 200u move would be a horizontal slide on
  // another element.
  Down(start_, &space, true);
  Move(At({200}, {0}));
  Up(At({200}, {0}));
  Down(start_, nullptr, true, true);
  Move(At({200}, {0}));
  Up(At({200}, {0}));
  EXPECT_EQ(TakeLog(), (Log{"change 0", "change 3", "end 3", "stroke", "path 2"}));
}

TEST_P(GestureTrackerTest, AListenerThatEndsThePressHearsNoMoreOfTheTouch) {
  // As the surface does when a horizontal slide switches its layout, or here at a slide up.
  listener_.then = [this](const std::string& entry) {
    // The nested release at the start point ends the press as a tap. Its own entry, "end 0",
    // matches neither condition, so the hook does not call itself again.
    if (entry == "horizontal 1" || entry == "slide up") Up(start_);
  };
  // With the short threshold the first point, 30u to the right, is past 23u and sets off the
  // horizontal slide; the second, 30u up, crosses the slide-up line. No "change 4" follows the
  // slide up, since the tracker sees that the press is gone before it classifies the move. The
  // later moves and the second release add nothing.
  for (POINT away : {At({30}, {0}), At({0}, {-30})}) {
    Down(start_, &key_, true);
    Move(away);
    Move(At({30}, {-30}));
    Move(At({-60}, {40}));
    Up(At({-60}, {40}));
  }
  EXPECT_EQ(TakeLog(), (Log{"change 0", "horizontal 1", "end 0", "change 0", "slide up", "end 0"}));
}

TEST_P(GestureTrackerTest, ReleasesAboveAndLeftOfTheWindowKeepTheirDirection) {
  // Starting 5u from the window's corner, a 30u slide ends at -25u, so these releases have
  // negative coordinates.
  const POINT corner{5 * U(), 5 * U()};
  Down(corner, &key_);
  Up({corner.x, corner.y - Px({30})});
  Down(corner, &key_);
  Up({corner.x - Px({30}), corner.y});
  EXPECT_EQ(TakeLog(), (Log{"change 0", "end 4", "change 0", "end 2"}));
}

TEST_P(GestureTrackerTest, APressOnNoElementOnlyFollowsThePointer) {
  Down(start_, nullptr);
  // The same move on an element would log a slide up and a changed result.
  Move(At({0}, {-40}));
  Up(At({0}, {-40}));
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_EQ(tracker_.PressedElement(), nullptr);
  device_.Clock().Advance(2000);
  EXPECT_EQ(device_.TakeTimerTicks(), std::vector<UINT>{});
}

TEST_P(GestureTrackerTest, TheLongPressTimerRunsUntilTheGestureChangesOrThePressEnds) {
  const std::vector<UINT> twoTicks{gesture::kLongPressTimerId, gesture::kLongPressTimerId};
  Down(start_, &key_);
  EXPECT_EQ(tracker_.PressedElement(), &key_);
  device_.Clock().Advance(999);
  EXPECT_EQ(device_.TakeTimerTicks(), std::vector<UINT>{});
  // Brings the time since the press to 2000 ms, which makes two ticks of the repeating timer, at
  // 1000 and at 2000.
  device_.Clock().Advance(1001);
  EXPECT_EQ(device_.TakeTimerTicks(), twoTicks);
  Move(At({5}, {5}));  // still a tap: the timer runs on
  device_.Clock().Advance(1000);
  EXPECT_EQ(device_.TakeTimerTicks(), std::vector<UINT>{gesture::kLongPressTimerId});
  // 40u down is outside the tap box, so the result changes and the timer is stopped while the
  // pointer is still down.
  Move(At({0}, {40}));
  device_.Clock().Advance(3000);
  EXPECT_EQ(device_.TakeTimerTicks(), std::vector<UINT>{});
  Up(At({0}, {40}));

  // The second press is released as a tap, without a change of gesture, so here it is the release
  // that has to stop the timer.
  Down(start_, &key_);
  Up(start_);
  EXPECT_EQ(tracker_.PressedElement(), nullptr);
  device_.Clock().Advance(3000);
  EXPECT_EQ(device_.TakeTimerTicks(), std::vector<UINT>{});
}

}  // namespace
