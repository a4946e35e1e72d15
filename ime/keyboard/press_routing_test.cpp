/*
 * Checks press routing and painting on six elements with fixed rectangles in a 240 by 130 window.
 * Routing is checked through the role returned, and painting through a shared log of names, whose
 * order is the order of the Paint calls.
 */
#include "ime/keyboard/press_routing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/elements/keyboard_test_device.h"

namespace {

// Records its paints in a log shared by the layers.
class PaintedElement : public TestElement {
 public:
  PaintedElement(RECT rect, std::string name, std::vector<std::string>& log)
      : TestElement(nullptr, rect), name_(std::move(name)), log_(log) {}
  // Logs a name and draws nothing, so the tests can pass a null window and device context.
  void Paint(HWND, HDC, const RECT*) override { log_.push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class PressRoutingTest : public ::testing::Test {
 protected:
  // Declared ahead of the elements that keep a reference to it, so it is built before them and
  // destroyed after them.
  std::vector<std::string> log_;
  // The toolbar and the list overlap the top panel; the candidate bar lies above it.
  PaintedElement toolbar_{{0, 100, 240, 130}, "toolbar", log_};
  PaintedElement list_{{0, 40, 120, 100}, "list", log_};
  PaintedElement top_{{0, 30, 240, 130}, "top", log_};
  PaintedElement bar_{{0, 0, 240, 30}, "bar", log_};
  PaintedElement effect_{{200, 0, 240, 10}, "effect", log_};
  PaintedElement tip_{{0, 0, 10, 10}, "tip", log_};
  PressTargets all_{&toolbar_, &list_, &top_, &bar_};
};

TEST_F(PressRoutingTest, OffersThePointToToolbarListTopPanelAndBarInTurn) {
  struct Case {
    POINT point;
    PressTargets targets;
    Capture expected;
  };
  // Point (10, 110) lies in both toolbar and top panel, and the toolbar wins until it is null.
  // Point (200, 50) is right of the list's edge at 120, so it reaches the panel; (10, 200) is
  // below everything.
  const Case cases[] = {
      {{10, 110}, all_, Capture::kToolbar},
      {{10, 50}, all_, Capture::kListPopup},
      {{10, 50}, {&toolbar_, nullptr, &top_, &bar_}, Capture::kTopPanel},
      {{200, 50}, all_, Capture::kTopPanel},
      {{10, 10}, all_, Capture::kCandidateBar},
      {{10, 110}, {nullptr, &list_, &top_, &bar_}, Capture::kTopPanel},
      {{10, 50}, {nullptr, nullptr, nullptr, &bar_}, Capture::kNothing},
      {{10, 200}, all_, Capture::kNothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindPressTarget(c.targets, c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST_F(PressRoutingTest, ACaptureNamesTheElementOfThatRoleNow) {
  EXPECT_EQ(CapturedElement(all_, Capture::kTopPanel), &top_);
  EXPECT_EQ(CapturedElement(all_, Capture::kToolbar), &toolbar_);
  EXPECT_EQ(CapturedElement(all_, Capture::kNothing), nullptr);
  // The same role answers null once the stack has no top panel.
  EXPECT_EQ(CapturedElement({&toolbar_, &list_, nullptr, &bar_}, Capture::kTopPanel), nullptr);
}

TEST_F(PressRoutingTest, PaintsTheListInPlaceOfTheTopPanelAndOverlaysLast) {
  // The list covers only the left 120 units, yet the top panel is left out of the whole pass.
  PaintLayersInto({all_, &effect_, &tip_}, nullptr, nullptr, RECT{0, 0, 240, 130});
  EXPECT_EQ(log_, (std::vector<std::string>{"toolbar", "list", "bar", "effect", "tip"}));
}

TEST_F(PressRoutingTest, PaintsOnlyWhatTheRectangleTouches) {
  // Right of the list (120), above the toolbar (100) and below the bar (30), so only the top panel
  // is touched.
  PaintLayersInto({all_, nullptr, nullptr}, nullptr, nullptr, RECT{150, 50, 200, 60});
  EXPECT_EQ(log_, (std::vector<std::string>{"top"}));
  log_.clear();
  // The rectangle ends at 20, above the top panel's edge at 30. The effect starts at x = 200,
  // outside it, and is logged all the same.
  PaintLayersInto({{nullptr, nullptr, &top_, &bar_}, &effect_, nullptr}, nullptr, nullptr,
                  RECT{0, 0, 20, 20});
  EXPECT_EQ(log_, (std::vector<std::string>{"bar", "effect"}));
}

}  // namespace
