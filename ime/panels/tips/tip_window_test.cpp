/*
 * Checks the tip texts, then runs a real TipWindow against a test device, a mock host and flags
 * kept in the registry. The window tests mostly show a tip, dismiss it, and look at which flag was
 * written and which tip stands there next. Flags are checked by number, as value names under the
 * class key.
 */
#include "ime/panels/tips/tip_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/config/config_store.h"
#include "ime/core/config/settings_key.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "platform/graphics/test_canvas.h"
#include "platform/graphics/text.h"
#include "platform/registry/registry.h"
#include "platform/services/message_box.h"
#include "platform/services/recording_host_services.h"

using ::testing::NiceMock;
using ::testing::Return;

namespace {

// Members are built in the order they are declared, so `host_` must stand before `tip_`, which
// takes its address.
class TipWindowTest : public ::testing::Test {
 protected:
  TipWindowTest() {
    HKEY key = nullptr;
    // The tip flags are values under this key, so it has to exist before a test reads or writes
    // one.
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    // Passes the device's timer ticks to the tip, which needs them to stop its own timer.
    device_.onTimer = [this](HWND window, UINT id) { tip_.OnTimer(window, id); };
  }

  // A missing flag reads as 0, the same as a tip not yet seen.
  static int Flag(int id) { return ReadSettingDwordOr(id, 0); }

  KeyboardTestDevice device_{1};
  RecordingHostServices services_;
  NiceMock<MockKeyboardHost> host_;
  TipWindow tip_{&host_};
};

TEST(TipTextTest, OnlyTheFiveTipsHaveText) {
  EXPECT_EQ(TipText(kTipLayoutSwitch).size(), 3u);
  EXPECT_EQ(TipText(kTipClearBackspace).size(), 2u);
  EXPECT_EQ(TipText(kTipCapitalSlide).size(), 2u);
  EXPECT_EQ(TipText(kTipSymbolSlide).size(), 2u);
  EXPECT_EQ(TipText(kTipCandidateSlides).at(2), u"Slide towards other directions for ");
  // Besides -1 and 0, these are ids right next to real ones, which must not be taken for tips.
  for (int id : {-1, 0, 100, 103, 115, 119}) EXPECT_TRUE(TipText(id).empty()) << id;
}

TEST(TipTextTest, BoxTextHasHeadingLinesAndOptionalBlankLine) {
  const TipLines lines{u"a", u"b"};
  EXPECT_EQ(TipBoxText(lines, true), u"One-Time Tip:\na\nb\n\nPress anywhere to dismiss...");
  EXPECT_EQ(TipBoxText(lines, false), u"One-Time Tip:\na\nb\nPress anywhere to dismiss...");
}

// The expected margins of 10 and 5 pixels are the window's margin units at a unit of 1.
TEST_F(TipWindowTest, LiesOverTheKeyRowsInsideMargins) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT rect;
  tip_.GetRect(&rect);
  EXPECT_EQ(rect,
            (RECT{10, config.RowHeight() + 5, 5 * config.ColumnWidth() - 10, 4 * config.RowHeight() - 5}));
}

// Follows the chain 101, 117, 114. Each dismissal writes the flag of the tip it closes and then
// offers the next, and nothing follows 114.
TEST_F(TipWindowTest, FirstStartChainsThroughTheGestureTipsOnce) {
  tip_.Dismiss();  // before any tip: nothing is written
  EXPECT_FALSE(ClassKeyValueExists(u"101"));

  ASSERT_TRUE(tip_.ShowIfNotSeen(kTipLayoutSwitch));
  EXPECT_TRUE(tip_.Shows());
  tip_.Dismiss();
  EXPECT_EQ(Flag(101), 1);
  EXPECT_EQ(tip_.ShownId(), kTipSymbolSlide);
  tip_.Dismiss();
  EXPECT_EQ(Flag(117), 1);
  EXPECT_EQ(tip_.ShownId(), kTipCapitalSlide);
  tip_.Dismiss();
  EXPECT_EQ(Flag(114), 1);
  EXPECT_FALSE(tip_.Shows());
  EXPECT_EQ(tip_.ShownId(), -1);

  // Flag 101 is set by now, so the same offer is refused and the chain cannot start again.
  EXPECT_FALSE(tip_.ShowIfNotSeen(kTipLayoutSwitch));
  EXPECT_FALSE(tip_.Shows());
}

// With 117 already seen, its offer is refused. The chain ends there and does not skip ahead to
// 114, whose flag stays unwritten.
TEST_F(TipWindowTest, ASeenFollowUpEndsTheChain) {
  ASSERT_EQ(WriteSettingDword(117, 1), ERROR_SUCCESS);
  ASSERT_TRUE(tip_.ShowIfNotSeen(kTipLayoutSwitch));
  tip_.Dismiss();
  EXPECT_FALSE(tip_.Shows());
  EXPECT_FALSE(ClassKeyValueExists(u"114"));
}

TEST_F(TipWindowTest, AnUnknownTipShowsNothing) {
  EXPECT_FALSE(tip_.ShowIfNotSeen(103));
  EXPECT_FALSE(tip_.Shows());
}

// Showing a second tip replaces the id without writing a flag, so the dismissal marks only 118 as
// seen.
TEST_F(TipWindowTest, AnOfferReplacesTheShownTipWhichStaysUnseen) {
  ASSERT_TRUE(tip_.ShowIfNotSeen(kTipClearBackspace));
  ASSERT_TRUE(tip_.ShowIfNotSeen(kTipCandidateSlides));
  tip_.Dismiss();
  EXPECT_EQ(Flag(118), 1);
  EXPECT_FALSE(ClassKeyValueExists(u"102"));
}

TEST_F(TipWindowTest, AnUnreadableFlagCountsAsUnsetAndIsRewritten) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, 0, &key), ERROR_SUCCESS);
  // Eight bytes do not fit a 32-bit flag. The first four would read as 1, so code that ignored the
  // size would take the tip for seen.
  const BYTE eightBytes[8] = {1, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(RegSetValueExW(key, u"102", 0, REG_BINARY, eightBytes, sizeof eightBytes), ERROR_SUCCESS);
  RegCloseKey(key);

  ASSERT_TRUE(tip_.ShowIfNotSeen(kTipClearBackspace));
  tip_.Dismiss();
  EXPECT_EQ(ReadSettingDword(102), 1);
}

TEST_F(TipWindowTest, ShowingBeepsOnlyWithSoundEffects) {
  KeyboardTestDevice::Config().Settings.SoundEffects = 0;
  tip_.ShowIfNotSeen(kTipClearBackspace);
  EXPECT_TRUE(services_.Beeps().empty());
  KeyboardTestDevice::Config().Settings.SoundEffects = 1;
  tip_.ShowIfNotSeen(kTipCandidateSlides);
  // The list holds just one beep, so the first tip, shown with sound effects off, added none.
  EXPECT_EQ(services_.Beeps(), std::vector<UINT>{MB_ICONASTERISK});
}

TEST_F(TipWindowTest, TheTipTimerRingsOnceAndADismissalStopsIt) {
  // Two showings and one dismissal. The timer tick must not redraw, and no tip follows the
  // dismissed one.
  EXPECT_CALL(host_, InvalidateKeyboard()).Times(3);
  tip_.ShowIfNotSeen(kTipClearBackspace);
  device_.Clock().Advance(3 * kTipTimerPeriod);
  // Three periods pass but one tick arrives, because the first tick stops the timer. The tip
  // itself stays up.
  EXPECT_EQ(device_.TakeTimerTicks(), std::vector<UINT>{kTipTimerId});
  EXPECT_TRUE(tip_.Shows());

  tip_.ShowIfNotSeen(kTipCandidateSlides);
  // Comes before the second tip's timer has fired, so the silence afterwards shows that the
  // dismissal stopped it.
  tip_.Dismiss();
  device_.Clock().Advance(3 * kTipTimerPeriod);
  EXPECT_TRUE(device_.TakeTimerTicks().empty());
}

TEST_F(TipWindowTest, PaintsBlackTextInAFramedWhiteBox) {
  tip_.ShowIfNotSeen(kTipLayoutSwitch);
  RECT box;
  tip_.GetRect(&box);
  TestCanvas canvas(box.right + 10, box.bottom + 10, RGB(40, 40, 200));
  // A light text colour is left in the canvas on purpose; the tip must draw in black in spite of
  // it.
  SetTextColor(canvas.dc(), RGB(250, 250, 250));
  const RECT all{0, 0, box.right + 10, box.bottom + 10};
  tip_.Paint(device_.Window(), canvas.dc(), &all);

  // The frame lies one unit inside the box, so the corner pixel is plain white, while the pixel to
  // its left keeps the canvas colour.
  EXPECT_EQ(canvas.At(box.left, box.top), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(box.left - 1, box.top), RGB(40, 40, 200));
  int black = 0;
  // Starts two pixels in, past the white rim and the frame, so that the black pixels counted come
  // from the text.
  for (int y = box.top + 2; y < box.bottom - 2; ++y) {
    for (int x = box.left + 2; x < box.right - 2; ++x) black += canvas.At(x, y) == RGB(0, 0, 0);
  }
  EXPECT_GT(black, 100);
}

}  // namespace
