/*
 * Drives the pop-up windows through their singletons, with a test device for the keyboard window
 * and a mock for the host. Most checks read the real window rectangles; the colour checks paint
 * the letter window into a canvas instead. The singletons outlive each test and keep their state,
 * so a test shows the window with its own host before it checks anything.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/popups/more_button.h"
#include "ime/core/popups/undo_button.h"
#include "ime/core/words/word_utilities.h"
#include "platform/graphics/test_canvas.h"
#include "platform/graphics/text.h"
#include "platform/screen/screen_dc.h"

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

class PopupsTest : public ::testing::Test {
 protected:
  // Gives the letter window a keyboard window to stand on; without it the position would not be
  // worked out.
  PopupsTest() { ON_CALL(host_, Window()).WillByDefault(Return(device_.Window())); }

  static bool Visible(HWND window) { return window && IsWindowVisible(window); }
  static RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  // Measures with the window's own device context, as the layout does, so expected widths do not
  // depend on the font's real size.
  static int Width(std::u16string_view text, HWND window) {
    HDC dc = GetDC(window);
    SIZE size{};
    GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &size);
    ReleaseDC(window, dc);
    return size.cx;
  }

  // The sizes expected below are those for unit 1: a button side of 28 units is 28 pixels.
  KeyboardTestDevice device_{1};
  NiceMock<MockKeyboardHost> host_;
  LetterWindow& letters_ = *LetterWindow::Instance();
};

TEST_F(PopupsTest, LetterWindowSitsOnTheKeyboardAndGrowsForEachMarkedPart) {
  letters_.Show(u"abcdef", 2, 0, &host_);
  ASSERT_TRUE(Visible(letters_.Window()));
  const RECT rect = ScreenRect(letters_.Window());
  EXPECT_EQ(rect.left, 0);
  // The keyboard's top is at 0, so the whole letter window lies at negative y.
  EXPECT_EQ(rect.bottom, 0);  // the keyboard window's top on the screen
  // The first 4 is the fixed margin, the second the four units added for a highlight; there is no
  // prefix to add more.
  EXPECT_EQ(rect.right - rect.left, Width(u"abcdef", letters_.Window()) + 4 + 4);
  EXPECT_FALSE(Visible(UndoButton::Instance()->Window()));

  letters_.Show(u"", 2, 0, &host_);
  EXPECT_FALSE(Visible(letters_.Window()));
  // An empty text drops the highlight of 2 passed with it.
  EXPECT_EQ(letters_.HighlightLength(), -1);
}

TEST_F(PopupsTest, AChosenPrefixPutsTheUndoButtonAboveTheLetterWindow) {
  // Two chosen characters come first, then five typed letters. The text has 7 characters, so the
  // prefix fits and the button appears.
  letters_.Show(u"\u4F60\u597Dnihao", 5, 2, &host_);
  HWND undo = UndoButton::Instance()->Window();
  ASSERT_TRUE(Visible(undo));
  HDC dc = GetDC(letters_.Window());
  const int x = PaddedTextWidth(u"\u4F60\u597D", dc);
  ReleaseDC(letters_.Window(), dc);
  const RECT button = ScreenRect(undo);
  const RECT letters = ScreenRect(letters_.Window());
  EXPECT_EQ(button.left, x);
  EXPECT_EQ(button.bottom, letters.top);
  EXPECT_EQ(button.right - button.left, 28);
  EXPECT_EQ(button.bottom - button.top, 28);

  // Set before the click, since SendMessageW runs the window procedure before it returns.
  EXPECT_CALL(host_, Undo());
  SendMessageW(undo, WM_LBUTTONUP, 0, 0);

  letters_.Hide();
  EXPECT_FALSE(Visible(undo));
  EXPECT_FALSE(Visible(letters_.Window()));
}

TEST_F(PopupsTest, StrokesShowTheirGlyphsAfterTheCaption) {
  LetterKey first(8191, u"", kStrokeKeyFlags);
  LetterKey third(8193, u"", kStrokeKeyFlags);
  LetterKey any(8196, u"", kStrokeKeyFlags);
  // The middle argument asks for the caption; the empty text leaves the prefix at 0.
  letters_.ShowStrokes({&first, &third, &any}, 1, u"", &host_);
  EXPECT_EQ(letters_.Text(), u"Stroke filtering: \u4E00\u4E3F*");
  EXPECT_EQ(letters_.PrefixLength(), 0);
  EXPECT_FALSE(Visible(UndoButton::Instance()->Window()));
}

// Counts the red pixels of a painted letter window, column by column.
int RedColumns(LetterWindow& letters, int width) {
  TestCanvas canvas(width, 30);
  // Sets black first, so red can only come from the highlight colour.
  SetTextColor(canvas.dc(), RGB(0, 0, 0));
  letters.Paint(canvas.dc(), RECT{0, 0, width, 30});
  int columns = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < 30; ++y) {
      if (canvas.At(x, y) == RGB(255, 0, 0)) {
        ++columns;
        // One red pixel is enough for the column, so the result counts columns and not pixels.
        break;
      }
    }
  }
  return columns;
}

TEST_F(PopupsTest, OnlyTheMarkedPartIsRedAndOnlyWhenTextFollowsIt) {
  letters_.Show(u"abcdef", 2, 0, &host_);
  EXPECT_GT(RedColumns(letters_, 200), 0);
  // The highlight covers all six letters and nothing follows, so the text is drawn in one piece
  // without red.
  letters_.Show(u"abcdef", 6, 0, &host_);
  EXPECT_EQ(RedColumns(letters_, 200), 0);
  // A chosen prefix longer than any word is drawn whole.
  const std::u16string longPrefix(40, u'x');
  // The text has 43 characters and the prefix and highlight take 42, so "ab" is red and "c"
  // follows. The wider canvas leaves room for the 40 prefix characters before it.
  letters_.Show(longPrefix + u"abc", 2, 40, &host_);
  EXPECT_GT(RedColumns(letters_, 600), 0);
}

TEST_F(PopupsTest, MoreButtonStandsAtTheRightEndAndSendsTheMoreKey) {
  MoreButton& more = *MoreButton::Instance();
  SendMessageW(more.Window(), WM_LBUTTONUP, 0, 0);  // no window, no target: nothing happens
  // The x of 0 is ignored; the button still ends at the screen width of 240.
  more.Show(0, 100, &host_);
  const RECT rect = ScreenRect(more.Window());
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.right - rect.left, 44);
  EXPECT_EQ(rect.bottom, 100);
  EXPECT_EQ(rect.bottom - rect.top, 30);

  // The key is checked inside the action because it is gone once the click has been handled.
  EXPECT_CALL(host_, OnKey(_, 0, 0)).WillOnce([](KeyObject* key, int, int) {
    EXPECT_EQ(key->KeyCode(), keycode::kMore);
    EXPECT_EQ(key->Label(), u"ENTE");
    EXPECT_TRUE(key->IsCommand());
    EXPECT_TRUE(key->EndsWord());
  });
  SendMessageW(more.Window(), WM_LBUTTONUP, 0, 0);
}

}  // namespace
