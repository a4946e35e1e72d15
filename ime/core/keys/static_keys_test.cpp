/*
 * Compares the whole shared key set with a table of expected codes, labels and flags. The codes
 * are written as numbers and not as the named constants, so a constant changed by accident fails
 * here. The loop also collects the addresses of the keys, which shows that keys with equal codes
 * are still different objects.
 */
#include "ime/core/keys/static_keys.h"

#include <gtest/gtest.h>

#include <set>

TEST(StaticKeys, HoldTheSharedKeysWithTheirCodesLabelsAndFlags) {
  StaticKeySet& k = StaticKeys();
  struct Row {
    const LetterKey* key;
    std::uint16_t code;
    std::u16string_view label;
    KeyFlags flags;  // command / character / ends word / adds space
  };
  // The flags are given by position here and in the rows, so reordering the fields of KeyFlags
  // would change what the table means.
  const KeyFlags command{true, false, false, false};
  // Labels are listed as the key shows them, cut to four characters, so SPACE is expected as SPAC.
  const Row rows[] = {
      {&k.space, 514, u"SPAC", {true, false, true, true}},
      {&k.tab, 519, u"TAB", {true, false, true, true}},
      {&k.shift, 271, u"SHIF", {true, false, false, true}},
      {&k.backspace, 512, u"BACK", command},
      {&k.longBackspace, 513, u"LONG", command},
      {&k.enter, 515, u"ENTE", {true, false, true, false}},
      {&k.undo, 525, u"", command},
      {&k.selectAll, 530, u"", command},
      {&k.paste, 517, u"", command},
      {&k.copy, 516, u"", command},
      {&k.deleteForward, 46, u"", command},
      {&k.up, 38, u"", command},
      {&k.down, 40, u"", command},
      {&k.left, 37, u"", command},
      {&k.right, 39, u"", command},
      {&k.selectUp, 520, u"", command},
      {&k.selectDown, 521, u"", command},
      {&k.selectLeft, 522, u"", command},
      {&k.selectRight, 523, u"", command},
      {&k.webTextLeft, 37, u"", command},
      {&k.webTextSelectLeft, 522, u"", command},
      {&k.bottomRowEnter, 515, u"ENTE", {true, false, true, false}},
      {&k.bottomRowLongBackspace, 513, u"", {true, false, false, true}},
      {&k.strokes[0], 8191, u"", {false, true, true, false}},
      {&k.strokes[1], 8192, u"", {false, true, true, false}},
      {&k.strokes[2], 8193, u"", {false, true, true, false}},
      {&k.strokes[3], 8194, u"", {false, true, true, false}},
      {&k.strokes[4], 8195, u"", {false, true, true, false}},
  };
  std::set<const KeyObject*> distinct;
  for (const Row& row : rows) {
    // Puts the code into each failure message; codes such as 37 and 513 stand in two rows, so the
    // label or flags may be needed to tell which one failed.
    SCOPED_TRACE(row.code);
    distinct.insert(row.key);
    EXPECT_EQ(row.key->KeyCode(), row.code);
    EXPECT_EQ(row.key->Label(), row.label);
    EXPECT_EQ(row.key->IsCommand(), row.flags.isCommand);
    EXPECT_EQ(row.key->IsCharacter(), row.flags.isCharacter);
    EXPECT_EQ(row.key->EndsWord(), row.flags.endsWord);
    EXPECT_EQ(row.key->AddsSpace(), row.flags.addsSpace);
    EXPECT_EQ(row.key->GlyphIndex(), 0);
    EXPECT_FALSE(row.key->IsUpper());
  }
  EXPECT_EQ(distinct.size(), 28u);  // repeated codes are separate objects
  // A second call must give the same object, not a fresh set.
  EXPECT_EQ(&StaticKeys(), &k);
}
