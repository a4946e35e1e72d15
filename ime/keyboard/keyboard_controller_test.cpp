/*
 * Tests the controller from outside, through the rectangles it repaints, the pointer capture, the
 * settings it writes and the answers it gives. The fixture pairs a fresh controller with a test
 * device window, marks the first-start tip as seen and throws away the start-up paints, so a test
 * sees only what it caused. Time is the device's clock: a test advances it, dispatches the pending
 * messages and counts the timer ticks. The last test builds its own device and controller, because
 * it needs the tip that the fixture suppresses.
 */
#include "ime/keyboard/keyboard_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ime/core/config/settings_key.h"
#include "ime/keyboard/class_key_test_support.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/panels/tips/tip_window.h"
#include "platform/registry/registry.h"
#include "platform/windows/windows.h"

namespace {

// A controller with its panels in a keyboard window of its own (no surfaces loaded), past the
// first-start tip.
class KeyboardControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateClassKey();
    // 1 is the value a dismissed tip leaves behind, as the tip test at the end shows. Without it
    // Init would put the tip up, and the first press of a test would only dismiss it.
    ASSERT_EQ(WriteSettingDword(kTipLayoutSwitch, 1), ERROR_SUCCESS);
    controller_.Init({device_.Window(), nullptr, nullptr});
    device_.onTimer = [this](HWND window, UINT id) { controller_.OnTimer(window, id); };
    // Start-up messages are handled before the paints are taken, so that paints they cause are
    // thrown away too.
    DispatchPendingMessages();
    device_.TakePaints();
  }
  void TearDown() override { controller_.Shutdown(); }

  // Taking the ticks empties the device's record, so each call counts only those since the call
  // before.
  std::size_t IdleTicks() {
    const std::vector<UINT> ticks = device_.TakeTimerTicks();
    return static_cast<std::size_t>(std::count(ticks.begin(), ticks.end(), kIdleTimerId));
  }

  // Declared before the controller, so it is destroyed after it and the window outlives the
  // panels.
  KeyboardTestDevice device_{1};
  KeyboardController controller_;
};

TEST_F(KeyboardControllerTest, StartsWithTheKeyboardOnTopAndCanBePoppedEmpty) {
  EXPECT_EQ(controller_.TopPanelKind(), PanelKind::kSurfaceHost);
  EXPECT_NE(controller_.PressEffect(), nullptr);
  for (PanelKind pad : {PanelKind::kNumberPad, PanelKind::kSymbolPad, PanelKind::kEditPad}) {
    controller_.ShowPanel(pad);
    EXPECT_EQ(controller_.TopPanelKind(), pad);
    // PopPanel returns the panel it removed, not the one that comes up beneath it.
    EXPECT_EQ(controller_.PopPanel(), pad);
  }
  EXPECT_EQ(controller_.TopPanelKind(), PanelKind::kSurfaceHost);
  EXPECT_EQ(controller_.PopPanel(), PanelKind::kSurfaceHost);
  EXPECT_EQ(controller_.TopPanelKind(), PanelKind::kNone);
  // Popping an empty stack is allowed and answers kNone; the engine and page queries below must
  // cope with the empty stack too.
  EXPECT_EQ(controller_.PopPanel(), PanelKind::kNone);
  EXPECT_EQ(controller_.ActiveEngine(), nullptr);
  EXPECT_EQ(controller_.PageText(9), u"");
  controller_.ShowPanel(PanelKind::kSurfaceHost);
  EXPECT_EQ(controller_.TopPanelKind(), PanelKind::kSurfaceHost);
}

TEST_F(KeyboardControllerTest, InvalidatesTheKeyRowsAndTheToolbarStrip) {
  struct Case {
    int toolbarHidden;
    int largeToolbar;
    LONG bottom;
  };
  // Four rows of 36 pixels at unit 1, then one unit and a toolbar of 26 or 32 units.
  for (const Case& c : {Case{0, 0, 171}, Case{0, 1, 177}, Case{1, 0, 144}}) {
    // The rows take 4 * 36 = 144. With the toolbar the bottom is 144 + 1 + 26 = 171, or 144 + 1 +
    // 32 = 177 for the large one; hidden, its gap goes too and 144 is left.
    KeyboardTestDevice::Config().Settings.ToolbarHidden = c.toolbarHidden;
    KeyboardTestDevice::Config().Settings.LargeToolbar = c.largeToolbar;
    // InvalidateKeyboard ends with UpdateWindow, which paints at once, so the paint can be taken
    // without dispatching messages.
    controller_.InvalidateKeyboard();
    EXPECT_EQ(device_.TakePaints(), (std::vector<RECT>{RECT{0, 0, 240, c.bottom}})) << c.bottom;
  }
}

TEST_F(KeyboardControllerTest, OffersPressesOnTheStripToTheToolbarShownAtInit) {
  // ENTER, the last of the five toolbar cells, repaints pressed and released.
  const RECT enter{192, 145, 240, 171};
  // The strip starts at 144 + 1 = 145 and a cell is 240 / 5 = 48 wide, so (200, 150) falls in the
  // fifth cell, which begins at 192.
  controller_.OnPointerDown(device_.Window(), 200, 150);
  EXPECT_EQ(device_.TakePaints(), (std::vector<RECT>{enter}));
  controller_.OnPointerUp(device_.Window(), 200, 150);
  DispatchPendingMessages();
  const std::vector<RECT> released = device_.TakePaints();
  // The release may repaint other areas as well, so the cell is looked for among the paints
  // instead of being compared with the whole list.
  EXPECT_NE(std::find(released.begin(), released.end(), enter), released.end());
  controller_.Shutdown();

  // Only Init reads this setting to decide whether a toolbar is made, hence the Shutdown before
  // and the new Init after.
  KeyboardTestDevice::Config().Settings.ToolbarHidden = 1;
  controller_.Init({device_.Window(), nullptr, nullptr});
  device_.TakePaints();
  controller_.OnPointerDown(device_.Window(), 200, 150);
  controller_.OnPointerUp(device_.Window(), 200, 150);
  // Without a toolbar the request to redraw its buttons must pass without a paint, like the press
  // before it.
  controller_.RedrawToolbarButtons(9);
  DispatchPendingMessages();
  EXPECT_TRUE(device_.TakePaints().empty());
}

TEST_F(KeyboardControllerTest, ForgetsTheRecentWordsOnce30SecondsAfterTheLastPress) {
  // y = 300 lies below the toolbar strip, which ends at 171, so no panel is hit; the press still
  // takes the capture and starts the idle time.
  const POINT outside{10, 300};
  controller_.OnPointerDown(device_.Window(), outside.x, outside.y);
  EXPECT_EQ(GetCapture(), device_.Window());
  controller_.OnPointerUp(device_.Window(), outside.x, outside.y);
  EXPECT_EQ(GetCapture(), nullptr);
  device_.Clock().Advance(20000);
  controller_.OnPointerDown(device_.Window(), outside.x, outside.y);
  controller_.OnPointerUp(device_.Window(), outside.x, outside.y);
  // 40 seconds after the first press but only 20 after the second: the second press restarted the
  // 30 seconds, so nothing has rung yet.
  device_.Clock().Advance(20000);
  DispatchPendingMessages();
  EXPECT_EQ(IdleTicks(), 0u);
  // Now 30 seconds have passed since the second press, and the timer rings.
  device_.Clock().Advance(10000);
  DispatchPendingMessages();
  EXPECT_EQ(IdleTicks(), 1u);
  // Two more periods bring no tick, so the timer does not repeat until another press starts it.
  device_.Clock().Advance(60000);
  DispatchPendingMessages();
  EXPECT_EQ(IdleTicks(), 0u);
}

TEST_F(KeyboardControllerTest, AnswersThePageStateOfThePanelOnTop) {
  EXPECT_EQ(controller_.PageText(14), u"0");
  // With the keyboard on top there is one page of one even without surfaces; the first test gets
  // an empty text for the same id once the stack is empty.
  EXPECT_EQ(controller_.PageText(9), u"1/1");
  EXPECT_EQ(controller_.PageText(3), u"");
}

TEST_F(KeyboardControllerTest, WithoutSurfacesNothingIsSelectedOrRecorded) {
  KeyboardTestDevice::Config().Settings.LastNonEnglishSurface = -1;
  controller_.ToggleEnglish();
  controller_.CycleChineseMode(3);
  controller_.SelectSurface(0);
  EXPECT_EQ(KeyboardTestDevice::Config().Settings.LastNonEnglishSurface, -1);
  // Starts at 7 to prove that the call writes 0 even when its answer is false.
  int maxKeys = 7;
  EXPECT_FALSE(controller_.IsWubiSurface(&maxKeys));
  EXPECT_EQ(maxKeys, 0);
  EXPECT_EQ(controller_.ChineseMode(), 0);
  EXPECT_FALSE(controller_.IsStrokeSurface());
  int language = -1;
  EXPECT_FALSE(controller_.CurrentLanguageId(&language));
}

TEST_F(KeyboardControllerTest, SavesThePredictionSwitch) {
  CreateClassKey();
  controller_.SetPrediction(0);
  EXPECT_EQ(KeyboardTestDevice::Config().Settings.PredictiveInput, 0);
  // The fallback of -1 tells a value that was never saved from a saved 0.
  EXPECT_EQ(ReadSettingDwordOr(2, -1), 0);
  EXPECT_FALSE(controller_.HasActiveEngine());
}

// An animation that counts the frames it draws.
class CountedAnimation final : public Animation {
 public:
  CountedAnimation(int* drawn) : Animation(3, 20, RECT{0, 0, 240, 144}), drawn_(drawn) {}
  void Draw(HWND, HDC, const RECT&, int) override { ++*drawn_; }
  RECT GetRect(int) const override { return Rect(); }

 private:
  // The count belongs to the test, because the player takes ownership of the animation.
  int* drawn_;
};

TEST_F(KeyboardControllerTest, ATransitionTakesThePaintsAndEndsThePressItInterrupted) {
  const HWND window = device_.Window();
  controller_.OnPointerDown(window, 10, 10);
  ASSERT_EQ(GetCapture(), window);
  int drawn = 0;
  TransitionPlayer::Instance(&controller_)
      ->Start(std::make_unique<CountedAnimation>(&drawn), window, nullptr);
  // Starting may already draw a frame, so the paint below is measured against this count and not
  // against zero.
  const int afterStart = drawn;
  RECT rect{0, 0, 240, 144};
  controller_.OnPaint(window, nullptr, &rect);
  EXPECT_EQ(drawn, afterStart + 1);
  // The press began before the transition, so its release must still give the capture back; a new
  // press during the transition, below, gets none.
  controller_.OnPointerUp(window, 10, 10);
  EXPECT_EQ(GetCapture(), nullptr);
  controller_.OnPointerDown(window, 10, 10);
  EXPECT_EQ(GetCapture(), nullptr);
  // The player's frames are drawn by the paints; the last one ends the transition.
  controller_.OnPaint(window, nullptr, &rect);
  controller_.OnPaint(window, nullptr, &rect);
  EXPECT_FALSE(TransitionPlayer::Instance(&controller_)->IsRunning());
  // Earlier paints are thrown away, so the single one counted at the end comes from the release
  // that follows the transition.
  device_.TakePaints();
  controller_.OnPointerUp(window, 10, 10);
  EXPECT_FALSE(TransitionPlayer::Instance(&controller_)->Finished());
  // The candidate bar, which the transition may have covered, is repainted.
  EXPECT_EQ(device_.TakePaints().size(), 1u);
}

TEST(KeyboardControllerTipTest, TheFirstStartTipTakesTimersAndTheNextReleaseDismissesIt) {
  KeyboardTestDevice device{1};
  // The tip's switch is not written here, unlike in the fixture, so the ShowTip at the end of Init
  // really shows the tip.
  CreateClassKey();
  KeyboardController controller;
  device.onTimer = [&controller](HWND window, UINT id) { controller.OnTimer(window, id); };
  controller.Init({device.Window(), nullptr, nullptr});
  DispatchPendingMessages();

  // Its own timer rings once and is then killed by the tip, not by the element under a press.
  controller.OnPointerDown(device.Window(), 100, 100);
  EXPECT_EQ(GetCapture(), nullptr);
  // Two periods pass but one tick is expected, which shows that the timer is killed at its first
  // ring.
  device.Clock().Advance(2 * kTipTimerPeriod);
  std::vector<UINT> ticks = device.TakeTimerTicks();
  EXPECT_EQ(std::count(ticks.begin(), ticks.end(), kTipTimerId), 1);

  controller.OnPointerUp(device.Window(), 100, 100);
  // The switch is saved when the tip is dismissed. The fallback of 0 makes a missing value fail
  // the check.
  EXPECT_EQ(ReadSettingDwordOr(kTipLayoutSwitch, 0), 1);
  // The follow-up tip shows now and is dismissed by the next tap.
  controller.OnPointerDown(device.Window(), 100, 100);
  controller.OnPointerUp(device.Window(), 100, 100);
  EXPECT_EQ(ReadSettingDwordOr(kTipSymbolSlide, 0), 1);
  // The second tip was followed by a third, which is dismissed here without a tap.
  controller.DismissTip();
  EXPECT_EQ(ReadSettingDwordOr(kTipCapitalSlide, 0), 1);
  // Shutdown runs while a tip is showing, a case it must survive because it keeps the tip window.
  controller.ShowTip(103);
  controller.Shutdown();
}

}  // namespace
