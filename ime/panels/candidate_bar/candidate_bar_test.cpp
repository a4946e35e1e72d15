#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/gestures/gesture_results.h"
#include "ime/core/keys/key_codes.h"
#include "ime/panels/candidate_bar/backspace_key.h"
#include "ime/panels/candidate_bar/candidate_test_support.h"
#include "ime/panels/function_keys/function_key.h"
#include "platform/screen/screen_dc.h"

using ::testing::_;
using ::testing::Return;

namespace {

using Texts = std::vector<std::u16string>;

// A candidate that is too wide is passed over and does not end the row: eight words of 60 letters
// are skipped and the ninth is still shown. The tenth stays out because the search stops after
// nine.
TEST_F(CandidateBarTest, FitModeSkipsCandidatesTooWideAndExaminesOnlyNine) {
  const std::u16string wide(60, u'w');
  std::vector<Candidate> candidates;
  for (int i = 0; i < 8; ++i) candidates.emplace_back(wide.c_str(), 5);
  candidates.emplace_back(u"ninth", 5);
  candidates.emplace_back(u"tenth", 5);
  Show(candidates, u"typed");
  EXPECT_EQ(ItemTexts(), (Texts{u"typed", u"ninth"}));
}

TEST_F(CandidateBarTest, FitModeShowsWhatFitsAfterTheTypedWord) {
  Show(Words({u"one", u"two", u"three", u"four", u"five", u"six"}), u"on");
  const Texts shown = ItemTexts();
  ASSERT_GE(shown.size(), 3u);
  // The typed word and six candidates would make seven items, so fewer than seven shows that the
  // row ran out of room.
  EXPECT_LT(shown.size(), 7u);
  EXPECT_EQ(shown[0], u"on");
  // Items follow each other from the left end of the bar.
  RECT first;
  RECT second;
  const_cast<CandidateItem*>(bar_->Item(0))->GetRect(&first);
  const_cast<CandidateItem*>(bar_->Item(1))->GetRect(&second);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(first.bottom, KeyboardTestDevice::Config().RowHeight());
}

// The engine puts the word of the typed length before its longer forms; the bar keeps that order
// whatever the word's priority.
TEST_F(CandidateBarTest, WesternCandidatesKeepTheEnginesOrder) {
  WordEngine engine;
  engine_ = &engine;
  struct Case {
    std::uint8_t priority;
    Texts expected;
  };
  const Case cases[] = {{2, {u"tho", u"the", u"thou"}}, {3, {u"tho", u"the", u"thou"}}};
  for (const Case& c : cases) {
    std::vector<Candidate> candidates = Words({u"the", u"thou"});
    candidates[0].priority = c.priority;
    Show(candidates, u"tho");
    EXPECT_EQ(ItemTexts(), c.expected) << int{c.priority};
  }
}

TEST_F(CandidateBarTest, DefaultWordIsTheTypedWordWhenDefaultOrAlone) {
  struct Case {
    std::vector<Candidate> candidates;
    int typedIsDefault;
    int noDefault;
    std::u16string expected;
    bool typedHighlighted;
  };
  // Without candidates the typed word is the default although its flag is 0. In the last row
  // noDefault overrides typedIsDefault: DefaultWord answers with the first candidate, yet no item
  // is highlighted.
  const Case cases[] = {
      {{}, 0, 0, u"typed", true},
      {Words({u"best"}), 0, 0, u"best", false},
      {Words({u"best"}), 1, 0, u"typed", true},
      {Words({u"best"}), 1, 1, u"best", false},  // no default: neither is highlighted
  };
  for (const Case& c : cases) {
    Show(c.candidates, u"typed", c.typedIsDefault, 0, c.noDefault);
    EXPECT_EQ(bar_->DefaultWord(), c.expected);
    EXPECT_EQ(bar_->Item(0)->IsDefault(), c.typedHighlighted);
    if (bar_->ItemCount() > 1) {
      EXPECT_EQ(bar_->Item(1)->IsDefault(), !c.typedIsDefault && !c.noDefault);
    }
  }
  bar_->ClearCandidates();
  EXPECT_EQ(bar_->DefaultWord(), std::nullopt);
  EXPECT_EQ(bar_->ItemCount(), 0u);
}

// Collects each page without its closing "Others" item and taps that item to turn the page. The
// typed word at the front again marks the wrap, and the bound of 12 keeps the loop finite if
// paging never wraps.
TEST_F(CandidateBarTest, OthersPagesThroughEveryCandidateAndWrapsToTheTypedWord) {
  WordEngine engine(false);
  engine_ = &engine;
  std::vector<Candidate> candidates;
  Texts all;
  for (char16_t c = u'a'; c < u'a' + 12; ++c) {
    all.push_back(std::u16string(1, c) + u"x");
    candidates.emplace_back(all.back().c_str(), 5);
  }
  Show(candidates, u"ni", 0, 1, 1);
  Texts seen;
  Texts firstPage = ItemTexts();
  ASSERT_EQ(firstPage.front(), u"ni");
  ASSERT_EQ(firstPage.back(), u"Others");
  for (int page = 0; page < 12; ++page) {
    Texts shown = ItemTexts();
    ASSERT_EQ(shown.back(), u"Others");
    shown.pop_back();
    // The first page starts with the typed word too, so only a later page counts as the wrap.
    if (page > 0 && !shown.empty() && shown.front() == u"ni") break;
    seen.insert(seen.end(), shown.begin(), shown.end());
    Tap(CentreOfItem(bar_->ItemCount() - 1));
  }
  seen.erase(seen.begin());  // the typed word
  EXPECT_EQ(seen, all);
  EXPECT_EQ(ItemTexts(), firstPage);
  // Turning pages must not send a key.
  EXPECT_TRUE(sent_.empty());
}

// Fit mode would skip the 60-letter word, but paging has to reach every candidate, so the word
// appears in its place between its neighbours within three pages.
TEST_F(CandidateBarTest, APageShowsACandidateWiderThanTheRoom) {
  WordEngine engine(false);
  engine_ = &engine;
  const std::u16string wide(60, u'w');
  std::vector<Candidate> candidates = Words({u"ab"});
  candidates.emplace_back(wide.c_str(), 5);
  candidates.emplace_back(u"cd", 5);
  Show(candidates, u"ni", 0, 1, 1);
  Texts seen;
  for (int page = 0; page < 3; ++page) {
    Texts shown = ItemTexts();
    // The last item is "Others", which is not a candidate.
    seen.insert(seen.end(), shown.begin(), shown.end() - 1);
    Tap(CentreOfItem(bar_->ItemCount() - 1));
  }
  EXPECT_EQ(seen, (Texts{u"ni", u"ab", wide, u"cd"}));
}

TEST_F(CandidateBarTest, ItemWidthHasALeastWidthAndRoomForTheLargeChineseFont) {
  HDC dc = GetDC(device_.Window());
  const int unit = KeyboardTestDevice::Config().Unit();
  EXPECT_EQ(bar_->ItemWidth(u"a", dc), 40 * unit);
  // The threshold stays 0 for the rest of the test, so the 44 units for three letters at the end
  // are this least width again, while two letters in the large font get 48.
  KeyboardTestDevice::Config().Settings.ShortSlideThreshold = 0;
  EXPECT_EQ(bar_->ItemWidth(u"a", dc), 44 * unit);
  WordEngine chinese(false);
  engine_ = &chinese;
  KeyboardTestDevice::Config().Settings.BigChineseFont = 1;
  EXPECT_EQ(bar_->ItemWidth(u"ab", dc), 48 * unit);
  EXPECT_EQ(bar_->ItemWidth(u"abc", dc), 44 * unit);
  ReleaseDC(device_.Window(), dc);
}

TEST_F(CandidateBarTest, BackspaceAtLeftMovesTheControlTheKeysAndTheItems) {
  ConfigStore& config = KeyboardTestDevice::Config();
  const int narrow = config.NarrowColumnWidth();
  const int unit = config.Unit();
  RECT rect;
  bar_->Backspace()->GetRect(&rect);
  // The control is the narrow column plus four units wide and ends at the fifth column, which
  // gives this left edge.
  EXPECT_EQ(rect, (RECT{5 * config.ColumnWidth() - narrow - 4 * unit, 0, 5 * config.ColumnWidth(),
                        config.KeyHeight()}));
  config.Settings.BackspaceAtLeft = 1;
  // Changing the setting moves nothing by itself; Layout reads it.
  bar_->Layout(0, 0, 0);
  Show({}, u"typed");
  EXPECT_EQ(bar_->Backspace()->GetRect(&rect)->left, 0);
  EXPECT_EQ(bar_->FunctionKeyOf(0)->GetRect(&rect)->left, narrow + 3 * unit);
  // The control now ends at narrow + 4 units and the first item starts at narrow - 6 units, so the
  // two overlap by 10 units.
  EXPECT_EQ(const_cast<CandidateItem*>(bar_->Item(0))->GetRect(&rect)->left, narrow - 6 * unit);
}

TEST_F(CandidateBarTest, FunctionKeysAnswerOnlyWhileNoItemsAreShown) {
  const POINT key = CentreOf(*bar_->FunctionKeyOf(1));
  EXPECT_CALL(host_, ShowPanel(PanelKind::kNumberPad));
  Tap(key);
  ::testing::Mock::VerifyAndClearExpectations(&host_);
  Show(Words({u"best", u"rest"}), u"typed");
  // The first tap's expectations were verified and cleared, so this ban covers only the second
  // tap. It lands on the same point, where a candidate now lies over the function key.
  EXPECT_CALL(host_, ShowPanel(_)).Times(0);
  EXPECT_CALL(host_, InputWord(_, _, _, _, _, _, _));
  Tap(key);
}

TEST_F(CandidateBarTest, HeldBackspaceRepeatsOnItsOwnTimerOnly) {
  const POINT point = CentreOf(*bar_->Backspace());
  Down(point);
  EXPECT_TRUE(bar_->Backspace()->IsPressed());
  // Milliseconds since the press, and the deletions by then; the long-press timer adds none.
  const std::pair<int, std::size_t> schedule[] = {{499, 0}, {500, 1},   {550, 2},
                                                  {600, 3}, {1000, 11}, {2000, 31}};
  int elapsed = 0;
  for (const auto& [time, count] : schedule) {
    // exchange stores the new time and returns the old one, so the clock advances by the
    // difference, such as 1 ms from 499 to 500.
    device_.Clock().Advance(time - std::exchange(elapsed, time));
    EXPECT_EQ(sent_.size(), count) << time << " ms";
  }
  Up(point);
  EXPECT_FALSE(bar_->Backspace()->IsPressed());
  // The release counts as a tap and adds one deletion to the 31 repeats.
  EXPECT_EQ(sent_, std::vector<std::uint16_t>(32, keycode::kBackspace));
  device_.Clock().Advance(1000);
  EXPECT_EQ(sent_.size(), 32u);
}

TEST_F(CandidateBarTest, ASlideStopsTheRepeatAndSendsByItsClass) {
  const POINT point = CentreOf(*bar_->Backspace());
  Down(point);
  // Long enough for the one repeat at 500 ms. The move down then stops the repeat, so the next
  // second adds nothing and the release sends ENTER.
  device_.Clock().Advance(520);
  Move({point.x, point.y + 30});
  device_.Clock().Advance(1000);
  Up({point.x, point.y + 30});
  Slide(point, {point.x - 30, point.y});
  EXPECT_EQ(sent_,
            (std::vector<std::uint16_t>{keycode::kBackspace, keycode::kEnter, keycode::kLongBackspace}));
}

TEST_F(CandidateBarTest, BackspaceSlidesTogglePredictionAndSendEnterOrTheCandidateList) {
  BackspaceKey& backspace = *bar_->Backspace();
  KeyboardTestDevice::Config().Settings.PredictiveInput = 1;
  EXPECT_CALL(host_, SetPrediction(0));
  EXPECT_CALL(host_, InvalidateKeyboard());
  // Prediction is on, so the slide asks the host for 0. The host does the work, which is why no
  // key comes back.
  EXPECT_EQ(backspace.OnAction(gesture::kUpLeft, 0), nullptr);
  ::testing::Mock::VerifyAndClearExpectations(&host_);

  EXPECT_EQ(backspace.OnAction(gesture::kDown, 0)->KeyCode(), keycode::kEnter);
  // A gesture without a case of its own gives no key.
  EXPECT_EQ(backspace.OnAction(gesture::kDoubleTap, 0), nullptr);
  ON_CALL(host_, IsComposing()).WillByDefault(Return(true));
  ON_CALL(host_, HasCandidates()).WillByDefault(Return(true));
  EXPECT_CALL(host_, SetPrediction(_)).Times(0);
  // While a word is composed, a slide up must leave prediction alone.
  EXPECT_EQ(backspace.OnAction(gesture::kUp, 0), nullptr);
  EXPECT_CALL(host_, ShowCandidateList(0, 0, 0, 0));
  EXPECT_EQ(backspace.OnAction(gesture::kDown, 0), nullptr);
  ON_CALL(host_, IsCandidateListShown()).WillByDefault(Return(true));
  // The list is up already, so the slide sends ENTER instead of opening it again.
  EXPECT_EQ(backspace.OnAction(gesture::kDown, 0)->KeyCode(), keycode::kEnter);
}

TEST_F(CandidateBarTest, DraggingTheHeldBackspaceAcrossMovesItForGoodAndSendsNothing) {
  ConfigStore& config = KeyboardTestDevice::Config();
  const POINT start = CentreOf(*bar_->Backspace());
  const POINT far{config.NarrowColumnWidth() / 2, start.y};
  // In the first round a word is composed, so the same drag must leave the control where it is.
  ON_CALL(host_, IsComposing()).WillByDefault(Return(true));
  Down(start);
  Move(far);
  EXPECT_EQ(config.Settings.BackspaceAtLeft, 0);
  Up(start);
  // Drops whatever the first round sent, so the later checks see only the second round.
  sent_.clear();

  ON_CALL(host_, IsComposing()).WillByDefault(Return(false));
  Down(start);
  Move(far);
  // Another move at the new end in the same press must not send the control back.
  Move({far.x + 1, far.y});
  Up(far);
  EXPECT_EQ(config.Settings.BackspaceAtLeft, 1);
  RECT rect;
  EXPECT_EQ(bar_->Backspace()->GetRect(&rect)->left, 0);
  EXPECT_TRUE(sent_.empty());
  // Neither the repeat timer nor the long-press timer may outlive the press, so waiting sends
  // nothing.
  device_.Clock().Advance(2000);
  EXPECT_TRUE(sent_.empty());
  // The new side must also have reached the stored settings, not just the copy in memory.
  EXPECT_EQ(ReadSettingDwordOr(kSettingBackspaceAtLeft, 0), 1);
}

}  // namespace
