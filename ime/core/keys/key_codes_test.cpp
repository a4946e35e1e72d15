/*
 * Pins the numbers behind the key and element codes, the limits of the letter-key and stroke
 * ranges, and the conversion of a code to the character shown. The expected values are literals,
 * so renumbering a constant fails here even when the code using it still compiles.
 */
#include "ime/core/keys/key_codes.h"

#include <gtest/gtest.h>

#include "ime/core/keys/element_codes.h"

// The codes are shared with the engine, the surface descriptions and every panel.
TEST(KeyCodes, KeepTheirValues) {
  using namespace keycode;
  const std::pair<std::uint16_t, int> codes[] = {
      {kPageUp, 33},
      {kPageDown, 34},
      {kEnd, 35},
      {kHome, 36},
      {kLeft, 37},
      {kUp, 38},
      {kRight, 39},
      {kDown, 40},
      {kDelete, 46},
      {kBackspace, 512},
      {kLongBackspace, 513},
      {kSpace, 514},
      {kEnter, 515},
      {kCopy, 516},
      {kPaste, 517},
      {kCut, 518},
      {kTab, 519},
      {kSelectUp, 520},
      {kSelectDown, 521},
      {kSelectLeft, 522},
      {kSelectRight, 523},
      {kNoAction524, 524},
      {kUndo, 525},
      {kNoAction526, 526},
      {kRedo, 527},
      {kSave, 528},
      {kCloseApplication, 529},
      {kSelectAll, 530},
      {kMore, 531},
      {kMacroKey, 4094},
      {kWordKey, 4095},
      {kCommandSlotKey, 65534},
  };
  for (auto [code, value] : codes) EXPECT_EQ(code, value);
  // Plain int, because kNone is -1 and would not survive a 16-bit unsigned type.
  const std::pair<int, int> elements[] = {
      {elementcode::kNone, -1},
      {elementcode::kPairKey, 767},
      {elementcode::kWebTextKey, 1023},
      {elementcode::kSpaceKey, 65523},
      {elementcode::kCandidateItem, 65531},
      {elementcode::kFunctionKey, 65534},
  };
  for (auto [code, value] : elements) EXPECT_EQ(code, value);
}

TEST(KeyCodes, RangesEndWhereTheLayoutsEnd) {
  // Both limits are inclusive: 256 and 308 are letter keys, 255 and 309 are not.
  const std::pair<std::uint16_t, bool> letterKeys[] = {
      {255, false}, {256, true}, {269, true}, {272, true},
      {299, true},  {300, true}, {308, true}, {309, false},
  };
  for (auto [code, expected] : letterKeys) EXPECT_EQ(IsLetterKeyCode(code), expected) << code;
  // Likewise 8191 to 8197, with the nearest code outside on each side.
  const std::pair<std::uint16_t, bool> strokeKeys[] = {
      {8190, false}, {8191, true}, {8197, true}, {8198, false}};
  for (auto [code, expected] : strokeKeys) EXPECT_EQ(IsStrokeKeyCode(code), expected) << code;
}

TEST(KeyCodes, NormalizeKeyCharShowsTheEightBitCodesAsUnicode) {
  EXPECT_EQ(NormalizeKeyChar(0x80), u'€');
  EXPECT_EQ(NormalizeKeyChar(0xA1A2), u'、');
  // 0x81 and 0xA1A3 directly follow the two converted codes, so a conversion by range instead of
  // by exact value would fail.
  for (char16_t unchanged : {u'\u3002', u'a', u'\u00FF', u'\u0081', u'\uA1A3', u'中', u'\0'}) {
    EXPECT_EQ(NormalizeKeyChar(unchanged), unchanged);
  }
}
