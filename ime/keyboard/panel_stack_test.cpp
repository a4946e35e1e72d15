/*
 * Drives a PanelStack through raising, popping and refusing, with panels that serve only as
 * distinct addresses. The fixture fills three of the five slots and raises the surface host, so
 * each test begins with a stack of one.
 */
#include "ime/keyboard/panel_stack.h"

#include <gtest/gtest.h>

#include "ime/core/elements/panel_base.h"

namespace {

// The stack compares panel pointers and calls nothing on them, so the handlers can stay empty.
class TestPanel : public PanelBase {
 public:
  TestPanel() : PanelBase(nullptr) {}
  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
};

class PanelStackTest : public ::testing::Test {
 protected:
  // The edit pad and the options view stay without a panel, which the refusal test relies on.
  void SetUp() override {
    stack_.SetPanel(PanelKind::kSurfaceHost, &surfaceHost_);
    stack_.SetPanel(PanelKind::kNumberPad, &numberPad_);
    stack_.SetPanel(PanelKind::kSymbolPad, &symbolPad_);
    stack_.BringToTop(PanelKind::kSurfaceHost);
  }

  TestPanel surfaceHost_, numberPad_, symbolPad_;
  PanelStack stack_;
};

TEST_F(PanelStackTest, BringingAPanelUpMovesItWithoutDuplicatingIt) {
  stack_.BringToTop(PanelKind::kNumberPad);
  stack_.BringToTop(PanelKind::kSymbolPad);
  // The number pad moves up from the middle: host, number, symbol becomes host, symbol, number.
  stack_.BringToTop(PanelKind::kNumberPad);
  EXPECT_EQ(stack_.Pop(), PanelKind::kNumberPad);
  EXPECT_EQ(stack_.Pop(), PanelKind::kSymbolPad);
  EXPECT_EQ(stack_.Pop(), PanelKind::kSurfaceHost);
  EXPECT_TRUE(stack_.Empty());
}

TEST_F(PanelStackTest, AnEmptiedStackAnswersNoneAndTakesPanelsAgain) {
  EXPECT_EQ(stack_.Pop(), PanelKind::kSurfaceHost);
  EXPECT_EQ(stack_.Top(), nullptr);
  EXPECT_EQ(stack_.TopKind(), PanelKind::kNone);
  EXPECT_EQ(stack_.Pop(), PanelKind::kNone);
  EXPECT_TRUE(stack_.BringToTop(PanelKind::kSymbolPad));
  EXPECT_EQ(stack_.Top(), &symbolPad_);
}

TEST_F(PanelStackTest, KindsWithoutAPanelAreRefused) {
  // The cast -1 tries the lower bound of the index check.
  for (PanelKind kind :
       {PanelKind::kEditPad, PanelKind::kOptionsView, PanelKind::kNone, static_cast<PanelKind>(-1)}) {
    EXPECT_FALSE(stack_.BringToTop(kind));
    EXPECT_EQ(stack_.PanelOf(kind), nullptr);
  }
  EXPECT_EQ(stack_.TopKind(), PanelKind::kSurfaceHost);
}

}  // namespace
