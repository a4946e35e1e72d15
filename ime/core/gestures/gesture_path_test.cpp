/*
 * Feeds a gesture tracker in path mode with short point lists and checks which stroke class comes
 * out, at one and at two pixels per layout unit. Stroke turns a list into a pointer-down, moves
 * and a release; the tracker answers through StrokeListener, which writes the callbacks down as
 * strings, and the tests compare that log with the expected sequence. The strokes of a test share
 * one tracker and one log, so Stroke empties the log as it hands it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/gestures/gesture_listener.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/gestures/gesture_tracker.h"
#include "ime/core/host/mock_keyboard_host.h"

using testing::NiceMock;

namespace {

// Records the stroke callbacks and whether a gesture ended instead.
class StrokeListener : public GestureListener {
 public:
  void OnGestureEnd(int result, UiElement*) override { log.push_back("end " + std::to_string(result)); }
  void OnSlideUp(UiElement*) override {}
  void OnGestureChange(HWND, int, UiElement*) override {}
  void OnSlidePath(int pathClass) override { log.push_back("path " + std::to_string(pathClass)); }
  void OnSlideStart() override { log.push_back("stroke"); }

  std::vector<std::string> log;
};

struct PathCase {
  const char* what;
  // Points in units from the start at (100u, 100u): the pointer-down first, the release last; a
  // stroke starts at a move beyond 33u, so the release repeats the last move.
  std::vector<POINT> points;
  int pathClass;
};

// The points before the stroke starts count as well: the long arc passes 33u only at its third
// point, yet all eight are recorded. With seven points the same arc is expected to be plain
// rightward travel.
const PathCase kPathCases[] = {
    {"rightward", {{0, 0}, {40, 0}, {40, 0}}, pathclass::kRightward},
    {"rightward, falling a little", {{0, 0}, {40, 10}, {40, 10}}, pathclass::kRightward},
    {"downward", {{0, 0}, {0, 40}, {0, 40}}, pathclass::kDownward},
    {"downward, drifting left", {{0, 0}, {-10, 40}, {-10, 40}}, pathclass::kDownward},
    {"down-left", {{0, 0}, {-30, 40}, {-30, 40}}, pathclass::kDownLeft},
    {"down-right", {{0, 0}, {30, 40}, {30, 40}}, pathclass::kDownRight},
    {"leftward", {{0, 0}, {-40, 0}, {-40, 0}}, pathclass::kNone},
    {"upward", {{0, 0}, {0, -40}, {0, -40}}, pathclass::kNone},
    {"up-right", {{0, 0}, {40, -40}, {40, -40}}, pathclass::kRightward},
    // Eight points or more can make a curve: an inner point far off the chord.
    {"arc of eight points",
     {{0, 0}, {10, -20}, {20, -35}, {30, -40}, {40, -35}, {50, -20}, {60, 0}, {60, 0}},
     pathclass::kCurved},
    {"the same arc in seven points",
     {{0, 0}, {10, -20}, {20, -35}, {30, -40}, {40, -35}, {50, -20}, {60, 0}},
     pathclass::kRightward},
    {"there and back, short", {{0, 0}, {34, 0}, {0, 0}, {0, 0}}, pathclass::kNone},
    {"there and back, eight points",
     {{0, 0}, {10, 0}, {20, 0}, {34, 0}, {20, 0}, {10, 0}, {0, 0}, {0, 0}},
     pathclass::kCurved},
};

class GesturePathTest : public testing::TestWithParam<int> {
 protected:
  int U() const { return GetParam(); }
  POINT At(POINT units) const { return {(100 + units.x) * U(), (100 + units.y) * U()}; }

  // Presses in path mode, on a key or on nothing, along `points`.
  std::vector<std::string> Stroke(const std::vector<POINT>& points, UiElement* element) {
    tracker_.OnPointerDown(device_.Window(), At(points.front()).x, At(points.front()).y, element, false,
                           true);
    // The loop leaves out the first and the last point, which are the down and the release, so a
    // list of eight points makes six moves and a recorded path of eight points.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      tracker_.OnPointerMove(device_.Window(), At(points[i]).x, At(points[i]).y);
    }
    tracker_.OnPointerUp(device_.Window(), At(points.back()).x, At(points.back()).y, false, false);
    return std::exchange(listener_.log, {});
  }

  // Members are built in this order: the tracker needs the listener and the host, and reads the
  // tick count once the device exists.
  KeyboardTestDevice device_{GetParam()};
  NiceMock<MockKeyboardHost> host_;
  StrokeListener listener_;
  GestureTracker tracker_{listener_, &host_, GetTickCount()};
  TestElement key_{&host_, {0, 0, 480, 640}};
};

INSTANTIATE_TEST_SUITE_P(Units, GesturePathTest, testing::Values(1, 2),
                         [](const auto& info) { return "u" + std::to_string(info.param); });

TEST_P(GesturePathTest, AStrokeIsClassifiedByItsShape) {
  for (const PathCase& c : kPathCases) {
    EXPECT_EQ(Stroke(c.points, &key_),
              (std::vector<std::string>{"stroke", "path " + std::to_string(c.pathClass)}))
        << c.what;
    EXPECT_EQ(tracker_.PressedElement(), nullptr) << c.what;
  }
}

// At 33u the distance equals the limit, so the press stays a gesture, a right slide because 33u
// lies past the 22u tap box. The point (20, 27) is about 33.6u away and starts a stroke, though
// neither axis reaches 33u.
TEST_P(GesturePathTest, APressBecomesAStrokeBeyondThirtyThreeUnits) {
  EXPECT_EQ(Stroke({{0, 0}, {33, 0}, {33, 0}}, &key_), std::vector<std::string>{"end 3"});
  EXPECT_EQ(Stroke({{0, 0}, {20, 27}, {20, 27}}, &key_), (std::vector<std::string>{"stroke", "path 5"}));
  // Without an element the stroke is still recorded.
  EXPECT_EQ(Stroke({{0, 0}, {0, 40}, {0, 40}}, nullptr), (std::vector<std::string>{"stroke", "path 3"}));
}

TEST_P(GesturePathTest, ABareTrackerHasNoStroke) { EXPECT_EQ(tracker_.ClassifyPath(), pathclass::kNone); }

}  // namespace
