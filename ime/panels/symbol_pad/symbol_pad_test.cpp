/*
 * Drives a real pad with simulated touches and compares the keys it sends, in order, with what
 * each cell should type. The mock host shows when the pad asks for the keyboard or for a toolbar
 * redraw. Tests that tap several keys pin the pad first, so that a tap does not ask to leave it.
 * Cells and pages count from 0, so page 2 here is the one labelled "3/5".
 */
#include "ime/panels/symbol_pad/symbol_pad.h"

#include <gtest/gtest.h>

#include "ime/core/config/setting_text.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/panels/pads/pad_test_support.h"
#include "ime/panels/symbol_pad/symbol_keys.h"

using testing::_;

namespace {

// Turns animation off in the constructor body, after `pad_` has been built. The order makes no
// difference, because the pad shows its first page without asking for a slide.
class SymbolPadTest : public PadTest {
 protected:
  // Page turns show at once unless a test asks for the slide.
  SymbolPadTest() { Settings().AnimateTransitions = 0; }

  // A slide across the pad from the middle of cell 7, `dx` pixels sideways.
  void SlideAcross(int dx) {
    const POINT start = CentreOfCell(7);
    Down(pad_, start);
    // A negative `dx` moves leftward, to the next page. The second move goes on in the same
    // direction, and the page must still turn only once.
    Move(pad_, {start.x + dx, start.y});
    Move(pad_, {start.x + 2 * dx, start.y});
    Up(pad_, {start.x + 2 * dx, start.y});
  }
  // Joins the labels of the keys sent since the last take. Cursor keys have an empty label and so
  // leave no trace in the text.
  std::u16string TypedText() {
    std::u16string text;
    for (const SentKey& key : TakeSent()) text += key.label;
    return text;
  }

  SymbolPad pad_{&host_};
};

TEST_F(SymbolPadTest, EachPageTypesItsSymbols) {
  Settings().SymbolPadPinned = 1;
  const std::u16string pages[] = {
      u"?.,!-():'\";&@_$",
      u"+123=*456./7890",
      u"<>()\"\"''[]{}\u300A\u300B\u00A1!\u00BF?...",
      u"\u00A5\u00A3\u20AC$#%~^<>|\\:):(:-)",
      u":-(^-^:'(:>:<:|:-O:-D:-P:P:D;):@",
  };
  for (int page = 0; page < SymbolPad::kPageCount; ++page) {
    SCOPED_TRACE(page);
    pad_.ShowPage(page, false, false);
    const int cells = page == 2 ? 10 : 15;  // the web texts of page 3 are tested on their own
    // The last page has thirteen keys, so the taps on cells 13 and 14 hit nothing and add nothing
    // to the expected text.
    for (int cell = 0; cell < cells; ++cell) Tap(pad_, cell);
    EXPECT_EQ(TypedText(), pages[page]);  // the pairs' cursor moves have no label
  }
}

// The code and the label differ on purpose: the key sends 128, while its label is U+20AC.
TEST_F(SymbolPadTest, TheEuroKeyKeepsCode128AndShowsTheEuroSign) {
  pad_.ShowPage(3, false, false);
  Tap(pad_, 2);
  EXPECT_EQ(TakeSent(), std::vector<SentKey>{Sent(128, u"\u20AC")});
}

TEST_F(SymbolPadTest, ATapReturnsToTheKeyboardFirstUnlessPinned) {
  // The sequence makes the order part of the test: the keyboard has to return before the key
  // reaches the host.
  testing::InSequence order;
  EXPECT_CALL(host_, ShowPanel(PanelKind::kSurfaceHost));
  EXPECT_CALL(host_, OnKey(_, _, _));
  Tap(pad_, 12);
  // Settles the first tap here, so that its expectations cannot absorb calls made after pinning.
  testing::Mock::VerifyAndClearExpectations(&host_);

  EXPECT_CALL(host_, ShowPanel(_)).Times(0);
  EXPECT_CALL(host_, RedrawToolbarButtons(14));
  pad_.OnPageCommand(0, 14);
  EXPECT_TRUE(pad_.IsPinned());
  // Reads the stored setting, which shows that the pin was saved and not only changed in memory.
  EXPECT_EQ(ReadSettingDword(kSettingSymbolPadPinned), 1);
  EXPECT_CALL(host_, OnKey(_, _, _));
  Tap(pad_, 12);
}

// "()" has one cursor move and so sends one Left; "..." and ":-)" are built with none and send
// their text alone.
TEST_F(SymbolPadTest, PairsLeaveTheCursorBetweenThemAndEmoticonsDoNot) {
  Settings().SymbolPadPinned = 1;
  pad_.ShowPage(2, false, false);
  Tap(pad_, 1);
  EXPECT_EQ(TakeSent(), (std::vector<SentKey>{Sent(keycode::kMacroKey, u"()"), Sent(keycode::kLeft, u"")}));
  Tap(pad_, 9);
  EXPECT_EQ(TakeSent(), (std::vector<SentKey>{Sent(keycode::kMacroKey, u"...")}));
  pad_.ShowPage(3, false, false);
  Tap(pad_, 14);
  EXPECT_EQ(TakeSent(), (std::vector<SentKey>{Sent(keycode::kMacroKey, u":-)")}));
}

TEST_F(SymbolPadTest, WebTextsTypeTheirTextAndWwwDotComSelectsTheStar) {
  Settings().SymbolPadPinned = 1;
  pad_.ShowPage(2, false, false);
  const struct {
    int cell;
    std::vector<SentKey> sent;
    int oneShot;
  } cases[] = {
      {10,
       {Sent(keycode::kMacroKey, u"www.*.com"), Sent(keycode::kLeft, u""), Sent(keycode::kLeft, u""),
        Sent(keycode::kLeft, u""), Sent(keycode::kLeft, u""), Sent(keycode::kSelectLeft, u"")},
       1},
      {11, {Sent(keycode::kMacroKey, u"http://")}, 0},
      {12, {Sent(keycode::kMacroKey, u"www.")}, 1},
      {13, {Sent(keycode::kMacroKey, u".com")}, 0},
      {14, {Sent(keycode::kMacroKey, u".net")}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    // Cell 10 sets the flag to 1, which would otherwise carry over into cell 11, where 0 is
    // expected.
    oneShotFlags_[0] = 0;
    Tap(pad_, c.cell);
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(oneShotFlags_[0], c.oneShot);
  }
}

TEST_F(SymbolPadTest, TheDomainKeyFollowsTheWebTextSettingAtItsNextPress) {
  Settings().SymbolPadPinned = 1;
  pad_.ShowPage(2, false, false);
  // The child index equals the cell only because this page has no empty cell. The pointer stays
  // good across the setting changes, as the same key takes them up.
  auto* domain = static_cast<KeyButton*>(pad_.Children()[14]);
  EXPECT_EQ(domain->TapKey()->GlyphIndex(), 0xF003);
  AssignSettingText(KeyboardTestDevice::Config().WebText, u".org");
  Tap(pad_, 14);
  EXPECT_EQ(TakeSent(), (std::vector<SentKey>{Sent(keycode::kMacroKey, u".org")}));
  // Any ending but the default shows the custom glyph; going back to ".net" below must bring the
  // first glyph back.
  EXPECT_EQ(domain->TapKey()->GlyphIndex(), WebTextKey::kCustomDomainGlyph);
  AssignSettingText(KeyboardTestDevice::Config().WebText, u".net");
  Tap(pad_, 14);
  EXPECT_EQ(TakeSent(), (std::vector<SentKey>{Sent(keycode::kMacroKey, u".net")}));
  EXPECT_EQ(domain->TapKey()->GlyphIndex(), 0xF003);
}

// The pad is not pinned here, so a release taken for a tap would call ShowPanel and fail the test.
// The cases cover both wraps, 4 to 0 and 0 to 4, and a plain step each way.
TEST_F(SymbolPadTest, ASlideTurnsOnePageWrappingAroundAndSendsNoKey) {
  EXPECT_CALL(host_, ShowPanel(_)).Times(0);
  const struct {
    int from;
    int dx;
    int to;
  } cases[] = {{4, -20, 0}, {0, 20, 4}, {1, -20, 2}, {2, 20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    pad_.ShowPage(c.from, false, false);
    SlideAcross(c.dx);
    EXPECT_EQ(pad_.CurrentPage(), c.to);
    EXPECT_TRUE(TakeSent().empty());
  }
}

TEST_F(SymbolPadTest, AnEmptyCellPressesNothingButASlideFromItTurnsOnePage) {
  EXPECT_CALL(host_, ShowPanel(_)).Times(0);
  pad_.ShowPage(4, false, false);
  Tap(pad_, 13);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(pad_.CurrentPage(), 4);

  const POINT empty = CentreOfCell(14);
  Down(pad_, empty);
  // Four moves, 80 pixels in all, belong to one touch. They must turn one page, from 4 round to 0,
  // and not one page per move.
  for (int step = 1; step <= 4; ++step) Move(pad_, {empty.x - 20 * step, empty.y});
  Up(pad_, {empty.x - 80, empty.y});
  EXPECT_EQ(pad_.CurrentPage(), 0);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(SymbolPadTest, PageButtonsWrapWithoutAnimationAndTheLabelFollows) {
  // One redraw for each of the three turns, 0 to 4 to 0 to 1. Command 4 adds none, and the turn in
  // the pad's constructor came before this expectation.
  EXPECT_CALL(host_, RedrawToolbarButtons(9)).Times(3);
  pad_.OnPageCommand(0, 6);
  EXPECT_EQ(pad_.PageLabel(), u"5/5");
  pad_.OnPageCommand(0, 5);
  EXPECT_EQ(pad_.PageLabel(), u"1/5");
  pad_.OnPageCommand(0, 5);
  pad_.OnPageCommand(0, 4);  // not a page command of the pad
  EXPECT_EQ(pad_.PageLabel(), u"2/5");
}

TEST_F(SymbolPadTest, ASlideAnimatesWhenAnimatedPageChangesAreOn) {
  Settings().AnimateTransitions = 1;
  TransitionPlayer& player = *TransitionPlayer::Instance(&host_);
  SlideAcross(20);
  EXPECT_TRUE(player.IsRunning());
  // The new page is current while the slide is still running.
  EXPECT_EQ(pad_.CurrentPage(), 4);
  EXPECT_EQ(pad_.Children(), pad_.Page(4).Children());
  // Set after the slide has started, so it counts only the redraw made when the slide ends.
  EXPECT_CALL(host_, RedrawToolbarButtons(9));
  player.Start(nullptr, device_.Window(), nullptr);  // ends the slide
  EXPECT_FALSE(player.IsRunning());
}

TEST_F(SymbolPadTest, AHeldSymbolRepeatsAfterHalfASecondThenEveryFiftyMilliseconds) {
  Settings().SymbolPadPinned = 1;
  Down(pad_, CentreOfCell(12));
  device_.Clock().Advance(499);
  EXPECT_TRUE(sent_.empty());
  // This reaches 550 ms, past the repeats at 500 and 550, hence two keys.
  device_.Clock().Advance(51);
  EXPECT_EQ(TakeSent().size(), 2u);
  Up(pad_, CentreOfCell(12));
  // The two repeats were taken above, so this "@" is the one sent by the release.
  EXPECT_EQ(TypedText(), u"@");
}

}  // namespace
