/*
 * Drives a candidate bar with pointer events at the centres of its items and checks what reaches
 * the mocked host: InputWord for a tap, OnKey for a slide to a variant, ShowListPopup for a slide
 * down or a long press. The fixture keeps the entries and listener of the last popup, and a test
 * plays the user's choice by calling that listener itself. Engine answers are set before the words
 * are shown, because an item asks for its variants flag while it is built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ime/core/keys/key_codes.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/candidate_bar/candidate_test_support.h"
#include "ime/panels/surface/press_effect.h"
#include "platform/services/message_box.h"

using ::testing::_;
using ::testing::DoAll;
using ::testing::Return;
using ::testing::SaveArg;
using ::testing::SetArgPointee;

namespace {

class CandidateItemTest : public CandidateBarTest {
 protected:
  CandidateItemTest() {
    engine_ = &engine_storage_;
    // Stays in force under an EXPECT_CALL that names no action, so a test can check the popup's
    // arguments and still get its entries. SaveArg copies the list, which the caller builds as a
    // local.
    ON_CALL(host_, ShowListPopup(_, _, _, _, _))
        .WillByDefault(DoAll(SaveArg<0>(&list_), SaveArg<1>(&listener_)));
  }

  // Shows "Wörd" (typed "wo") with one candidate, "Word".
  void ShowWord() { Show(Words({u"Word"}), u"wo"); }
  void LongPress(POINT p) {
    Down(p);
    device_.Clock().Advance(1000);
  }

  WordEngine engine_storage_;
  std::vector<ListItem> list_;
  PanelListener* listener_ = nullptr;
};

TEST_F(CandidateItemTest, ATapEntersTheCandidateAndHidesItsCompletionList) {
  std::vector<Candidate> candidates = Words({u"Word"});
  candidates[0].reading = u"wor";
  // The layout passes on only the low byte as the spacing: 0x101 & 0xFF is 1, the last argument
  // expected below.
  candidates[0].tag = 0x101;
  bar_->SetCandidates(candidates, u"wo", 2, u"wo", 0, 0, 1, 0, 0, 0);
  EXPECT_CALL(host_, ListPopupKind(_))
      .WillOnce(DoAll(SetArgPointee<0>(static_cast<int>(ListItemKind::kCompletionList)), Return(true)));
  EXPECT_CALL(host_, HideListPopup());
  // 3 is the length of the reading "wor", not of the word, and the 1 after it is the associated
  // mark given to SetCandidates.
  EXPECT_CALL(host_, InputWord(std::u16string_view(u"Word"), 3, 1, 0, std::u16string(u"wor"), 0, 1));
  // One flag serves the whole process, so an earlier test may have left it at 1.
  WordChosenFlag() = 0;
  Tap(CentreOfItem(1));
  EXPECT_EQ(oneShot_[0], 1);
  EXPECT_EQ(WordChosenFlag(), 1);
}

TEST_F(CandidateItemTest, SlidesSendTheEnginesVariantsWithTheCandidatesCapitals) {
  engine_storage_.variant = u"variant";
  struct Case {
    POINT offset;
    bool capsLock;
    std::u16string sent;
  };
  // Left asks for GetWordVariant2, right for GetWordVariant1 and up for GetWordVariant3, and the
  // fake appends that digit to "variant".
  const Case cases[] = {
      {{-30, 0}, false, u"Variant2"},  // the capital of "Word" comes back at position 0
      {{30, 0}, false, u"Variant1"},
      {{0, -30}, false, u"Variant3"},
      {{0, -30}, true, u"VARIANT3"},
  };
  for (const Case& c : cases) {
    ON_CALL(host_, IsCapsLock()).WillByDefault(Return(c.capsLock));
    ShowWord();
    labels_.clear();
    const POINT centre = CentreOfItem(1);
    Slide(centre, {centre.x + c.offset.x, centre.y + c.offset.y});
    EXPECT_EQ(labels_, (std::vector<std::u16string>{c.sent})) << c.offset.x << "," << c.offset.y;
  }
  EXPECT_EQ(sent_.back(), keycode::kWordKey);
}

// The engine's variant is left empty, so it answers null and the item beeps instead of returning a
// key.
TEST_F(CandidateItemTest, ASlideWithoutVariantBeepsAndSendsNothing) {
  ShowWord();
  const POINT centre = CentreOfItem(1);
  Slide(centre, {centre.x - 30, centre.y});
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(services_.Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
}

TEST_F(CandidateItemTest, ItemsReplacedDuringTheirOwnGestureLiveUntilItEnds) {
  // A tap commits, and the commit empties the bar while the tapped item is still at work.
  ShowWord();
  EXPECT_CALL(host_, InputWord(_, _, _, _, _, _, _)).WillOnce([this] { bar_->ClearCandidates(); });
  Tap(CentreOfItem(1));
  EXPECT_EQ(WordChosenFlag(), 1);

  engine_storage_.variant = u"variant";
  ShowWord();
  // Committing the variant empties the bar before the controller reads the key again.
  ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int) {
    // The key belongs to the item's keys_, so its label can be read after the clear only if the
    // item outlives its place in the bar.
    bar_->ClearCandidates();
    labels_.emplace_back(key->Label());
  });
  const POINT centre = CentreOfItem(1);
  Slide(centre, {centre.x - 30, centre.y});
  EXPECT_EQ(labels_, (std::vector<std::u16string>{u"Variant2"}));
  EXPECT_EQ(bar_->ItemCount(), 0u);
}

TEST_F(CandidateItemTest, ASlideDownListsTheCompletionsAndAChoiceCommitsOne) {
  engine_storage_.hasVariants = true;
  engine_storage_.completions = {u"words", u"wordy"};
  ShowWord();
  EXPECT_TRUE(bar_->Item(1)->HasDictionaryEntry());
  const POINT centre = CentreOfItem(1);
  EXPECT_CALL(host_, ShowListPopup(_, _, 1, 0, 0));
  Slide(centre, {centre.x, centre.y + 30});
  ASSERT_EQ(list_.size(), 2u);
  EXPECT_EQ(list_[1].label, u"Wordy");
  EXPECT_EQ(list_[1].id, 1);
  EXPECT_EQ(list_[1].kind, ListItemKind::kCompletionList);
  ASSERT_NE(listener_, nullptr);
  // Not while a surface key is held and shown enlarged.
  struct : PressedKeyPainter {
    void PaintPressedKey(HDC, const RECT&) override {}
  } painter;
  PressEffect effect(&host_);
  ON_CALL(host_, PressEffect()).WillByDefault(Return(&effect));
  // While the effect has a source the item ignores the choice; Hide lifts that for the second
  // attempt.
  effect.ShowOver(&painter, 0, 0);
  listener_->OnItemChosen(list_[0], list_);
  EXPECT_TRUE(sent_.empty());
  effect.Hide();
  listener_->OnItemLongPress(list_[0], list_);
  EXPECT_EQ(labels_, (std::vector<std::u16string>{u"Words"}));
  EXPECT_EQ(sent_, (std::vector<std::uint16_t>{keycode::kWordKey}));
}

TEST_F(CandidateItemTest, ASlideDownWithoutCompletionsBeeps) {
  engine_storage_.hasVariants = true;
  ShowWord();
  const POINT centre = CentreOfItem(1);
  EXPECT_CALL(host_, ShowListPopup(_, _, _, _, _)).Times(0);
  Slide(centre, {centre.x, centre.y + 30});
  EXPECT_EQ(services_.Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
}

TEST_F(CandidateItemTest, WithoutAnEngineAnItemHasNoDictionaryEntryAndSlidesDoNothing) {
  // The host's engine lookup reads this pointer on every call, so the item is both built and slid
  // without an engine.
  engine_ = nullptr;
  ShowWord();
  EXPECT_FALSE(bar_->Item(1)->HasDictionaryEntry());
  const POINT centre = CentreOfItem(1);
  Slide(centre, {centre.x - 30, centre.y});
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(services_.Beeps().empty());
}

TEST_F(CandidateItemTest, TheWordMenuOffersWhatTheWordsPriorityAllows) {
  const std::u16string high = u"Mark as HIGH priority word";
  const std::u16string low = u"Mark as LOW priority word";
  const std::u16string remove = u"Remove this word from dictionary";
  struct Case {
    int priority;
    bool userWord;
    std::vector<std::u16string> entries;
  };
  // HIGH is offered up to 4 and LOW from 3 to 6, so 3 gets both while 2 and 6 get one each.
  // Priority 7 allows neither and 255 lies above both ranges; removal depends on the user word
  // alone.
  const Case cases[] = {
      {2, false, {high}}, {3, false, {high, low}}, {4, true, {high, low, remove}},
      {6, false, {low}},  {7, true, {remove}},     {7, false, {}},
      {255, false, {}},
  };
  for (const Case& c : cases) {
    engine_storage_.known = {{u"word", c.priority}};
    engine_storage_.userWords.clear();
    if (c.userWord) engine_storage_.userWords.insert(u"word");
    ShowWord();
    // A long press that opens nothing leaves the list as it was: the entry of {7, true} would
    // otherwise pass for one of {7, false}.
    list_.clear();
    LongPress(CentreOfItem(1));
    std::vector<std::u16string> shown;
    for (const ListItem& entry : list_) {
      shown.push_back(entry.text);
      EXPECT_EQ(entry.label, u"word");
      EXPECT_EQ(entry.kind, ListItemKind::kWordMenu);
    }
    EXPECT_EQ(shown, c.entries) << c.priority;
    Up(CentreOfItem(1));
  }
}

TEST_F(CandidateItemTest, AWordMenuPressEntersNothingButAnUnknownWordsPressActs) {
  engine_storage_.known = {{u"word", 4}};
  ShowWord();
  // The one call comes from the release over "wo"; the menu opened on "Word" sets the bar's moved_
  // mark, so that release enters nothing.
  EXPECT_CALL(host_, InputWord(_, _, _, _, _, _, _)).Times(1);
  LongPress(CentreOfItem(1));
  EXPECT_EQ(list_.size(), 2u);
  Up(CentreOfItem(1));
  // "wo" is not known: the long press opens nothing and the release taps.
  list_.clear();
  LongPress(CentreOfItem(0));
  EXPECT_TRUE(list_.empty());
  Up(CentreOfItem(0));
}

TEST_F(CandidateItemTest, WordMenuChoicesChangeTheDictionary) {
  engine_storage_.known = {{u"word", 4}};
  engine_storage_.userWords = {u"word"};
  ShowWord();
  LongPress(CentreOfItem(1));
  Up(CentreOfItem(1));
  ASSERT_EQ(list_.size(), 3u);
  ASSERT_EQ(listener_, bar_.get());
  for (const ListItem& entry : list_) listener_->OnItemChosen(entry, list_);
  // Entries are chosen in menu order: HIGH ends at 5 through MarkWordPriority, LOW sends 2, and
  // removal changes no priority.
  EXPECT_EQ(engine_storage_.priorityChanges,
            (std::vector<std::pair<std::u16string, int>>{{u"word", 5}, {u"word", 2}}));
  EXPECT_EQ(engine_storage_.deleted, (std::vector<std::u16string>{u"word"}));
}

}  // namespace
