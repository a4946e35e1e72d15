#include "host/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/input_method.h"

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

struct EditCase {
  const char* name;
  std::u16string text;  // typed first, caret at its end
  std::vector<Key> keys;
  std::u16string expectedText;
  std::size_t expectedCaret;
  std::size_t expectedAnchor;
};

void PrintTo(const EditCase& edit, std::ostream* out) { *out << edit.name; }

class TextFieldEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(TextFieldEditTest, AppliesKeys) {
  const EditCase& edit = GetParam();
  TextField field;
  field.Insert(edit.text);
  for (const Key& key : edit.keys)
    field.ApplyKeyEvent(key.virtualKey, key.keyState, key.keyState, key.character);
  EXPECT_EQ(field.Text(), edit.expectedText);
  EXPECT_EQ(field.Caret(), edit.expectedCaret);
  EXPECT_EQ(field.Anchor(), edit.expectedAnchor);
}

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
        EditCase{"UndoIsIgnored", u"ab", {{'Z', kCtrl | KeyShiftNoCharacterFlag, 26}}, u"ab", 2, 2},
        EditCase{"ShiftEventTypesNothing", u"ab", {{VK_SHIFT, kDown | KeyShiftNoCharacterFlag}}, u"ab", 2, 2},
        EditCase{"ControlCharactersAreNotTyped", u"", {{'Q', kDown, 0x11}, {'Q', kDown, 'q'}}, u"q", 1, 1}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(TextFieldTest, TabPressCarriesItsDownBitInTheShiftWord) {
  TextField field;
  // The keyboard's Tab: a press with key state 0 and shift word 0x80, then a release.
  field.ApplyKeyEvent(VK_TAB, 0, KeyStateDownFlag, 9);
  field.ApplyKeyEvent(VK_TAB, KeyStatePrevDownFlag, KeyShiftNoCharacterFlag, 9);
  EXPECT_EQ(field.Text(), u"\t");
}

TEST(TextFieldTest, InsertReplacesTheSelection) {
  TextField field;
  field.Insert(u"hello world");
  for (int i = 0; i < 5; ++i) field.ApplyKeyEvent(VK_LEFT, kShift, kShift, 0);
  field.Insert(u"there");
  EXPECT_EQ(field.Text(), u"hello there");
  EXPECT_EQ(field.SelectionStart(), field.SelectionEnd());
}

}  // namespace
