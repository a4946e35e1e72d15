/*
 * Drives TextField with key presses and inserted strings and checks its text, caret, anchor and
 * undo history. One parameterised test applies keys to a starting text and compares the end state;
 * another undoes a typed history down to the empty field and redoes it. The single tests after
 * them cover the history's length, Tab, the selection, the clipboard and wrapped rows. The undo
 * cases depend on where a blank, a plain caret move, a cut or a paste ends a step.
 */
#include "host/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/input_method.h"
#include "platform/services/clipboard.h"
#include "platform/services/recording_host_services.h"

namespace {

// One key press as the keyboard sends it: the key state doubles as the shift-state word.
struct Key {
  UINT virtualKey;
  UINT keyState;
  UINT character = 0;
};

constexpr UINT kDown = KeyStateDownFlag;
constexpr UINT kShift = KeyShiftLeftShiftFlag | KeyShiftNoCharacterFlag | kDown;
constexpr UINT kCtrlShift = KeyShiftLeftCtrlFlag | kShift;
constexpr UINT kCtrl = KeyShiftLeftCtrlFlag | kDown;
// The keyboard's Undo and Redo keys.
constexpr Key kUndo{'Z', kCtrl | KeyShiftNoCharacterFlag, 26};
constexpr Key kRedo{'Y', kCtrl | KeyShiftNoCharacterFlag, 25};

struct EditCase {
  const char* name;
  std::u16string text;  // typed first, caret at its end
  std::vector<Key> keys;
  std::u16string expectedText;
  // Caret and anchor are checked apart, since a selection made leftwards has its caret before its
  // anchor.
  std::size_t expectedCaret;
  std::size_t expectedAnchor;
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's
// bytes.
void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }

class TextFieldEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(TextFieldEditTest, AppliesKeys) {
  const EditCase& edit = GetParam();
  TextField field;
  // Goes in as one undo step, left open unless the text ends in a blank, so keys that edit at once
  // still join it.
  field.Insert(edit.text);
  for (const Key& key : edit.keys)
    field.ApplyKeyEvent(key.virtualKey, key.keyState, key.keyState, key.character);
  EXPECT_EQ(field.Text(), edit.expectedText);
  EXPECT_EQ(field.Caret(), edit.expectedCaret);
  EXPECT_EQ(field.Anchor(), edit.expectedAnchor);
}

// In "UndoRestoresTheSelectionAndRedoTheEdit" Shift+Left does not close the step, so Backspace
// joins the typing of "cat": the first undo empties the field, the second finds nothing and the
// redo gives "ca". In "UndoBringsBackTheSelection" a plain Left closes the step first, so undo
// returns to "cat" with caret 1 and anchor 2. The lambda turns case names into test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldEditTest,
    testing::Values(
        EditCase{"Backspace", u"hello", {{VK_BACK, kDown, 8}}, u"hell", 4, 4},
        EditCase{"BackspaceAtStartDoesNothing", u"", {{VK_BACK, kDown, 8}}, u"", 0, 0},
        EditCase{"EnterBreaksTheLine", u"a", {{VK_RETURN, kDown, 13}}, u"a\n", 2, 2},
        EditCase{"ReleasesDoNothing",
                 u"ab",
                 {{VK_BACK, 0x40, 8}, {VK_LEFT, KeyShiftNoCharacterFlag}},
                 u"ab",
                 2,
                 2},
        EditCase{"LeftThenDelete",
                 u"abc",
                 {{VK_LEFT, kDown | KeyShiftNoCharacterFlag}, {VK_DELETE, kDown}},
                 u"ab",
                 2,
                 2},
        EditCase{"HomeAndEnd",
                 u"ab\ncd",
                 {{VK_HOME, kDown}, {VK_RIGHT, kDown}, {VK_END, kShift}},
                 u"ab\ncd",
                 5,
                 4},
        EditCase{"CtrlHomeGoesToTheStart", u"ab\ncd", {{VK_HOME, kCtrl}}, u"ab\ncd", 0, 0},
        // Ctrl+Shift+Left then Delete: the keyboard's way to delete the word before the caret.
        EditCase{"DeleteWordBeforeCaret",
                 u"hello big world ",
                 {{VK_LEFT, kCtrlShift}, {VK_DELETE, kDown}},
                 u"hello big ",
                 10,
                 10},
        EditCase{"ShiftLeftSelectsThenTypingReplaces",
                 u"cat",
                 {{VK_LEFT, kShift}, {VK_LEFT, kShift}, {'O', kDown, 'o'}},
                 u"co",
                 2,
                 2},
        EditCase{"LeftCollapsesASelection",
                 u"cat",
                 {{VK_LEFT, kShift}, {VK_LEFT, kShift}, {VK_LEFT, kDown}},
                 u"cat",
                 1,
                 1},
        EditCase{"UpAndDownKeepTheColumn",
                 u"abcd\nxy\nlonger",
                 {{VK_UP, kDown}, {VK_UP, kDown}, {VK_DOWN, kShift}},
                 u"abcd\nxy\nlonger",
                 7,
                 2},
        EditCase{"SelectAllCutPaste",
                 u"word",
                 {{'A', kCtrl, 1}, {'X', kCtrl, 24}, {'V', kCtrl, 22}, {'V', kCtrl, 22}},
                 u"wordword",
                 8,
                 8},
        EditCase{"UndoTakesBackAWordAtATime",
                 u"",
                 {{'H', kDown, 'h'}, {'I', kDown, 'i'}, {0x20, kDown, ' '}, {'Y', kDown, 'y'}, kUndo},
                 u"hi ",
                 3,
                 3},
        EditCase{"UndoRestoresTheSelectionAndRedoTheEdit",
                 u"cat",
                 {{VK_LEFT, kShift}, {VK_BACK, kDown, 8}, kUndo, kUndo, kRedo},
                 u"ca",
                 2,
                 2},
        EditCase{"UndoBringsBackTheSelection",
                 u"cat",
                 {{VK_LEFT, kDown}, {VK_LEFT, kShift}, {VK_BACK, kDown, 8}, kUndo},
                 u"cat",
                 1,
                 2},
        EditCase{"ANewEditForgetsTheRedo", u"ab", {kUndo, {'X', kDown, 'x'}, kRedo}, u"x", 1, 1},
        EditCase{"CutAndPasteAreStepsOfTheirOwn",
                 u"word",
                 {{'A', kCtrl, 1}, {'X', kCtrl, 24}, {'V', kCtrl, 22}, {'V', kCtrl, 22}, kUndo},
                 u"word",
                 4,
                 4},
        EditCase{"NothingToUndoChangesNothing", u"", {kUndo, kRedo}, u"", 0, 0},
        EditCase{"ShiftEventTypesNothing", u"ab", {{VK_SHIFT, kDown | KeyShiftNoCharacterFlag}}, u"ab", 2, 2},
        EditCase{"ControlCharactersAreNotTyped", u"", {{'Q', kDown, 0x11}, {'Q', kDown, 'q'}}, u"q", 1, 1}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Letters, digits and spaces typed as the keyboard sends them.
std::vector<Key> Typing(std::u16string_view text) {
  std::vector<Key> keys;
  for (const char16_t unit : text) {
    // Letter keys have the code of the capital, so 'a' is sent as key 0x41; digits and the space
    // are their own key codes.
    const UINT virtualKey = unit >= u'a' && unit <= u'z' ? unit - u'a' + 'A' : unit;
    keys.push_back({virtualKey, kDown, unit});
  }
  return keys;
}

std::vector<Key> Then(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

constexpr Key kBackspace{VK_BACK, kDown, 8};
constexpr Key kWordLeft{VK_LEFT, kCtrl};
constexpr Key kSelectRight{VK_RIGHT, kShift};

struct HistoryCase {
  const char* name;
  std::vector<Key> keys;
  // The text after each Ctrl+Z in turn, back to the empty field.
  std::vector<std::u16string> undone;
};

void PrintTo(const HistoryCase& history, std::ostream* out) { *out << history.name; }

class TextFieldHistoryTest : public testing::TestWithParam<HistoryCase> {};

// Every step undone in turn, then redone in turn, gives back each text the field had.
TEST_P(TextFieldHistoryTest, UndoGoesBackStepByStepAndRedoComesForwardAgain) {
  const HistoryCase& history = GetParam();
  TextField field;
  for (const Key& key : history.keys)
    field.ApplyKeyEvent(key.virtualKey, key.keyState, key.keyState, key.character);
  const std::u16string typed = field.Text();
  const std::size_t caret = field.Caret();
  const std::size_t anchor = field.Anchor();
  for (const std::u16string& text : history.undone) {
    field.ApplyKeyEvent('Z', kUndo.keyState, kUndo.keyState, kUndo.character);
    EXPECT_EQ(field.Text(), text);
  }
  // One press more than the case lists, to show that the list covers every step.
  field.ApplyKeyEvent('Z', kUndo.keyState, kUndo.keyState, kUndo.character);
  EXPECT_EQ(field.Text(), u"") << "nothing is left to undo";
  // The last entry is the empty field, where redo starts, so it is skipped and the final text is
  // added: "one two ", "one ", "" becomes "one ", "one two ", "one two three". A case needs at
  // least one entry, or rbegin() + 1 would run past the end.
  std::vector<std::u16string> redone(history.undone.rbegin() + 1, history.undone.rend());
  redone.push_back(typed);
  for (const std::u16string& text : redone) {
    field.ApplyKeyEvent('Y', kRedo.keyState, kRedo.keyState, kRedo.character);
    EXPECT_EQ(field.Text(), text);
  }
  // Restore saves the selection it finds at each undo, so the last redo puts back the one held
  // before the first.
  EXPECT_EQ(field.Caret(), caret);
  EXPECT_EQ(field.Anchor(), anchor);
}

// In "BackspaceReachesPastWhatTheStepTyped" two Backspaces eat "cd" and two more reach into "ab ",
// all in one step, so a single undo gives "ab ". In "TypingOverAWordInTheMiddle" two word moves go
// from 14 to 4, three selections reach 7, and "2" replaces "two" in a new step. In
// "DeletingAfterTypingElsewhere" both Deletes share a step and remove "b" and then "i" at the same
// position 2, which comes out right only when undone in reverse.
INSTANTIATE_TEST_SUITE_P(
    Steps, TextFieldHistoryTest,
    testing::Values(
        HistoryCase{"WordsAreStepsOfTheirOwn", Typing(u"one two three"), {u"one two ", u"one ", u""}},
        HistoryCase{"BackspaceReachesPastWhatTheStepTyped",
                    Then(Typing(u"ab cd"), {kBackspace, kBackspace, kBackspace, kBackspace}),
                    {u"ab ", u""}},
        HistoryCase{"TypingOverAWordInTheMiddle",
                    Then(Then(Typing(u"one two three "),
                              {kWordLeft, kWordLeft, kSelectRight, kSelectRight, kSelectRight}),
                         Typing(u"2")),
                    {u"one two three ", u"one two ", u"one ", u""}},
        HistoryCase{"DeletingAfterTypingElsewhere",
                    Then(Then(Typing(u"big cat "), {kWordLeft, kWordLeft}),
                         Then(Typing(u"a "), {{VK_DELETE, kDown}, {VK_DELETE, kDown}})),
                    {u"a big cat ", u"big cat ", u"big ", u""}},
        HistoryCase{
            "CutAndPaste",
            Then(Typing(u"hi "), {{'A', kCtrl, 1}, {'X', kCtrl, 24}, {'V', kCtrl, 22}, {'V', kCtrl, 22}}),
            {u"hi ", u"", u"hi ", u""}}),
    [](const testing::TestParamInfo<HistoryCase>& info) { return info.param.name; });

TEST(TextFieldTest, UndoKeepsTheLastThousandSteps) {
  TextField field;
  // Each "a " ends in a blank and is a step of its own, so the 1001st insert drops the first step.
  // The 1000 left are undone, the last press finds nothing, and the first "a " stays.
  for (int i = 0; i < 1001; ++i) field.Insert(u"a ");
  for (int i = 0; i < 1001; ++i) field.ApplyKeyEvent('Z', kUndo.keyState, kUndo.keyState, kUndo.character);
  EXPECT_EQ(field.Text(), u"a ");
}

TEST(TextFieldTest, TabPressCarriesItsDownBitInTheShiftWord) {
  TextField field;
  // The keyboard's Tab: a press with key state 0 and shift word 0x80, then a release.
  field.ApplyKeyEvent(VK_TAB, 0, KeyStateDownFlag, 9);
  // Neither word has the down bit here, so the release adds no second tab.
  field.ApplyKeyEvent(VK_TAB, KeyStatePrevDownFlag, KeyShiftNoCharacterFlag, 9);
  EXPECT_EQ(field.Text(), u"\t");
}

TEST(TextFieldTest, InsertReplacesTheSelection) {
  TextField field;
  field.Insert(u"hello world");
  // Leaves the caret at 6 and the anchor at 11, around "world".
  for (int i = 0; i < 5; ++i) field.ApplyKeyEvent(VK_LEFT, kShift, kShift, 0);
  field.Insert(u"there");
  EXPECT_EQ(field.Text(), u"hello there");
  EXPECT_EQ(field.SelectionStart(), field.SelectionEnd());
}

TEST(TextFieldTest, TheKeyboardsInlineWordIsOneUndoStep) {
  TextField field;
  // The blank closes this step, so the undo below stops at "go ".
  field.Insert(u"go ");
  // The keyboard writes its guess, selects it with Shift+Left and writes the next over it.
  for (const std::u16string_view guess : {u"w", u"wo", u"wor"}) {
    field.Insert(guess);
    for (std::size_t i = 0; i < guess.size(); ++i) field.ApplyKeyEvent(VK_LEFT, kShift, kShift, 0);
  }
  // Replaces "wor" within what the open step inserted, so the step still holds one edit, from
  // nothing to "world " at 3.
  field.Insert(u"world ");
  field.ApplyKeyEvent('Z', kUndo.keyState, kUndo.keyState, kUndo.character);
  EXPECT_EQ(field.Text(), u"go ");
  field.ApplyKeyEvent('Y', kRedo.keyState, kRedo.keyState, kRedo.character);
  EXPECT_EQ(field.Text(), u"go world ");
}

TEST(TextFieldTest, CopyAndCutGoToTheDevicesClipboardAndPasteComesFromIt) {
  // The field reaches the clipboard through CurrentHostServices(), and the test reads and sets the
  // same clipboard through this object.
  RecordingHostServices host;
  TextField field;
  field.Insert(u"hello world");
  for (int i = 0; i < 5; ++i) field.ApplyKeyEvent(VK_LEFT, kShift, kShift, 0);
  field.ApplyKeyEvent('C', kCtrl, kCtrl, 3);
  // Read the way the keyboard reads it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The data belongs to the clipboard, so it is compared before CloseClipboard.
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(data)), u"world");
  CloseClipboard();

  field.ApplyKeyEvent('A', kCtrl, kCtrl, 1);
  field.ApplyKeyEvent('X', kCtrl, kCtrl, 24);
  EXPECT_EQ(field.Text(), u"");
  EXPECT_EQ(host.ClipboardText(), u"hello world");
  // Put there behind the field's back, so the paste shows that the field keeps no copy of its own
  // cut.
  host.SetClipboardText(u"from elsewhere");
  field.ApplyKeyEvent('V', kCtrl, kCtrl, 22);
  EXPECT_EQ(field.Text(), u"from elsewhere");
  // Copying nothing leaves the clipboard as it was.
  field.ApplyKeyEvent('C', kCtrl, kCtrl, 3);
  EXPECT_EQ(host.ClipboardText(), u"from elsewhere");
}

TEST(TextFieldTest, HomeEndUpAndDownFollowTheWrappedRows) {
  TextField field;
  // Rows of 6 characters: "hello " | "big " | "world".
  field.SetRowLayout([](std::u16string_view text) {
    return WrapRows(text, 6, [](std::u16string_view piece) { return static_cast<int>(piece.size()); });
  });
  field.Insert(u"hello big world");
  // The moves form one chain from the caret at 15, each starting where the last ended. Up from 11
  // keeps column 1 and gives 7; End stops at 9, before the blank, because 10 starts the next row;
  // Down from 5 aims at 11 and is held to 9; Down on the last row goes to the text's end, 15.
  const struct {
    UINT virtualKey;
    std::size_t caret;
  } moves[] = {{VK_HOME, 10}, {VK_RIGHT, 11}, {VK_UP, 7},    {VK_END, 9},   {VK_UP, 3}, {VK_HOME, 0},
               {VK_END, 5},   {VK_DOWN, 9},   {VK_DOWN, 13}, {VK_DOWN, 15}, {VK_UP, 9}};
  for (const auto& move : moves) {
    field.ApplyKeyEvent(move.virtualKey, kDown, kDown, 0);
    EXPECT_EQ(field.Caret(), move.caret) << "after key " << move.virtualKey;
  }
}

}  // namespace
