/*
 * Exercises the number and editing pads through taps, slides and holds, comparing what the mock
 * host received. Expected cells assume the default mirrored side setting unless a test changes it,
 * which puts side controls 1 to 5 in cells 0, 4, 5, 9 and 14 and the space control in 10. Key
 * pointers taken from the record are inspected while the pad that owns them is still in scope.
 * Timing is checked by advancing the device's clock, so no test waits.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/static_keys.h"
#include "ime/panels/pads/edit_pad.h"
#include "ime/panels/pads/number_pad.h"
#include "ime/panels/pads/pad_test_support.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/text_keys.h"

namespace {

// The element in a cell of a panel, or null.
UiElement* KeyIn(const Panel& panel, int cell) {
  for (UiElement* child : panel.Children()) {
    if (child->Position() == cell) return child;
  }
  return nullptr;
}

class NumberPadTest : public PadTest {};

TEST_F(NumberPadTest, EveryKeySendsItsCharacterOnATapAndItsSecondSymbolOnASlideDown) {
  NumberPad pad(&host_);
  // Cells as the pad shows them with the side controls mirrored (the default).
  const struct {
    int cell;
    SentKey tap;
    SentKey slide;
  } cases[] = {
      {0, Sent(':', u":"), Sent(keycode::kWordKey, u"$")},
      {1, Sent('1', u"1"), Sent('(', u"(")},
      {2, Sent('2', u"2"), Sent(';', u";")},
      {3, Sent('3', u"3"), Sent(')', u")")},
      {4, Sent(',', u","), Sent(',', u",")},
      {5, Sent('-', u"-"), Sent(keycode::kWordKey, u"\u20AC")},
      {6, Sent('4', u"4"), Sent('+', u"+")},
      {7, Sent('5', u"5"), Sent('/', u"/")},
      {8, Sent('6', u"6"), Sent('*', u"*")},
      {9, Sent('.', u"."), Sent('.', u".")},
      {11, Sent('7', u"7"), Sent('=', u"=")},
      {12, Sent('8', u"8"), Sent('|', u"|")},
      {13, Sent('9', u"9"), Sent('^', u"^")},
      {14, Sent('0', u"0"), Sent('%', u"%")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    Tap(pad, c.cell);
    SlideDown(pad, c.cell);
    const std::vector<SentKey> sent = TakeSent();
    ASSERT_EQ(sent, (std::vector<SentKey>{c.tap, c.slide}));
    EXPECT_TRUE(sent[0].key->AddsSpace());
    // A pad's digits and punctuation carry the space flag alone, so none of the other three may be
    // set.
    EXPECT_FALSE(sent[0].key->IsCommand() || sent[0].key->IsCharacter() || sent[0].key->EndsWord());
  }
  Tap(pad, 10);
  EXPECT_EQ(TakeSent(), std::vector<SentKey>{Sent(keycode::kSpace, u"SPAC")});
}

TEST_F(NumberPadTest, TheDollarAndEuroWordsAreNotSpacedAndShowTheirGlyphs) {
  NumberPad pad(&host_);
  SlideDown(pad, 0);
  SlideDown(pad, 5);
  const std::vector<SentKey> sent = TakeSent();
  ASSERT_EQ(sent.size(), 2u);
  // Each pair is the index in the sent list and the expected glyph: the dollar came first with 3,
  // the euro second with 95.
  for (const auto& [index, glyph] : {std::pair{0, 3}, std::pair{1, 95}}) {
    auto* word = dynamic_cast<WordKey*>(sent[static_cast<std::size_t>(index)].key);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->GlyphIndex(), glyph);
    EXPECT_EQ(word->Value(), 0);
    EXPECT_FALSE(word->AddsSpace());
  }
}

TEST_F(NumberPadTest, AHeldKeyRepeatsItsTapKeyAfterHalfASecondThenEveryFiftyMilliseconds) {
  NumberPad pad(&host_);
  Down(pad, CentreOfCell(1));
  device_.Clock().Advance(499);
  EXPECT_TRUE(sent_.empty());
  device_.Clock().Advance(1);
  device_.Clock().Advance(100);
  // The first repeat comes at 500 ms, and the next 100 ms add those at 550 and 600, which makes
  // three.
  EXPECT_EQ(TakeSent().size(), 3u);
  Up(pad, CentreOfCell(1));
  // The release sends the key once more, even after repeats.
  EXPECT_EQ(TakeSent(), std::vector<SentKey>{Sent('1', u"1")});
}

// Which key sits in the bottom corners for each side setting, on both pads.
TEST_F(NumberPadTest, TheSideSettingPutsTheSpaceControlInEitherBottomCorner) {
  const struct {
    int mirrored;
    int spaceCell;
    int otherCorner;
  } cases[] = {{1, 10, 14}, {0, 14, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mirrored);
    // Set before the pads are built, because FinishSides reads it once during construction.
    Settings().PadSideMirrored = c.mirrored;
    NumberPad numbers(&host_);
    EditPad editing(&host_);
    EXPECT_TRUE(IsSpaceControl(KeyIn(numbers, c.spaceCell)));
    EXPECT_TRUE(IsSpaceControl(KeyIn(editing, c.spaceCell)));
    Tap(numbers, c.otherCorner);
    Tap(editing, c.otherCorner);
    // The corner opposite the space control holds side control 5, which is "0" on the number pad
    // and cut on the editing pad.
    EXPECT_EQ(TakeSent(), (std::vector<SentKey>{Sent('0', u"0"), Sent(keycode::kCut, u"")}));
  }
}

class EditPadTest : public PadTest {
 protected:
  // Blank keys send nothing and leave no gap, so the result can be shorter than the list of cells.
  std::vector<int> TapCodes(EditPad& pad, std::initializer_list<int> cells) {
    for (int cell : cells) Tap(pad, cell);
    std::vector<int> codes;
    for (const SentKey& key : TakeSent()) codes.push_back(key.code);
    return codes;
  }
  // Leaves out the toggle in cell 7, which would change the mode halfway through, and the space
  // control in cell 10.
  static constexpr std::initializer_list<int> kAllCells = {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13, 14};
};

TEST_F(EditPadTest, CommandKeysSendTheirVirtualKeysAndSelectModeTurnsTheArrowsIntoSelectingOnes) {
  EditPad pad(&host_);
  using namespace keycode;
  EXPECT_EQ(TapCodes(pad, kAllCells),
            (std::vector<int>{kCopy, kPageUp, kUp, kPageDown, kDelete, kPaste, kLeft, kRight, kSelectAll,
                              kHome, kDown, kEnd, kCut}));
  EXPECT_EQ(TapCodes(pad, {7}), std::vector<int>{65535});
  EXPECT_TRUE(pad.IsSelectMode());
  // Only the arrows answer; the command keys, cut in the corner too, are blank.
  EXPECT_EQ(TapCodes(pad, kAllCells), (std::vector<int>{kSelectUp, kSelectLeft, kSelectRight, kSelectDown}));
  EXPECT_EQ(TapCodes(pad, {7}), std::vector<int>{65535});
  EXPECT_FALSE(pad.IsSelectMode());
  // One arrow and one command key are enough to show that both groups were switched back.
  EXPECT_EQ(TapCodes(pad, {2, 5}), (std::vector<int>{kUp, kPaste}));
}

TEST_F(EditPadTest, TheToggleShowsTheModeAndKeysAreCommandsThatAddSpace) {
  EditPad pad(&host_);
  Tap(pad, 7);
  Tap(pad, 1);
  const std::vector<SentKey> sent = TakeSent();
  // Just the toggle's key arrived, as page up in cell 1 was blank by then.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].key->GlyphIndex(), SelectToggleKey::kOnGlyph);
  EXPECT_FALSE(sent[0].key->IsCommand());
  auto* pageUp = static_cast<KeyButton*>(KeyIn(pad, 1));
  EXPECT_FALSE(pageUp->IsEnabled());
  Tap(pad, 7);
  EXPECT_EQ(TakeSent().at(0).key->GlyphIndex(), SelectToggleKey::kOffGlyph);
  Tap(pad, 1);
  // The list is a temporary, but the key it points to belongs to the pad and stays valid.
  const KeyObject* key = TakeSent().at(0).key;
  EXPECT_TRUE(key->IsCommand() && key->AddsSpace());
  EXPECT_EQ(key->GlyphIndex(), 0xF00A);
  // The static arrow keys keep the pictures the pad gave them.
  EXPECT_EQ(StaticKeys().left.GlyphIndex(), 0xF00F);
  // Unlike the pad's own command keys, the static arrows are commands without the space flag.
  EXPECT_TRUE(StaticKeys().left.IsCommand() && !StaticKeys().left.AddsSpace());
}

TEST_F(EditPadTest, APressOnABlankKeyIsDroppedWithoutArmingAnyTimer) {
  EditPad pad(&host_);
  Tap(pad, 7);
  TakeSent();
  // Discards the ticks recorded while tapping the toggle, so that the final check covers the blank
  // key's press alone.
  device_.TakeTimerTicks();
  Down(pad, CentreOfCell(1));
  EXPECT_FALSE(KeyIn(pad, 1)->IsPressed());
  // Well past the 500 ms after which a held key would start to repeat.
  device_.Clock().Advance(2000);
  Up(pad, CentreOfCell(1));
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(device_.TakeTimerTicks().empty());
}

TEST_F(EditPadTest, AHeldArrowRepeatsAlsoInSelectMode) {
  EditPad pad(&host_);
  Tap(pad, 7);
  TakeSent();
  Down(pad, CentreOfCell(6));
  device_.Clock().Advance(550);
  Up(pad, CentreOfCell(6));
  // Repeats at 500 and 550 ms plus the one on release give three, all of them the selecting key.
  EXPECT_EQ(TakeSent(), (std::vector<SentKey>(3, Sent(keycode::kSelectLeft, u""))));
}

}  // namespace
