/*
 * Checks the glyph table in the source tree against fixed cell numbers, and the parser against
 * small texts that each break one rule. The messages are compared whole, so rewording one in the
 * parser means changing it here too.
 */
#include "tools/glyphs/glyph_table.h"

#include <gtest/gtest.h>

TEST(GlyphTable, TheShippedTableGivesTheKeysTheirFixedCells) {
  std::string error;
  const auto table = GlyphTable::Load(SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt", &error);
  ASSERT_TRUE(table) << error;
  struct Case {
    char16_t character;
    std::uint16_t glyph;
  };
  // The letter pairs pin both ends of a run: 'a' at 62 and 'z' at 87 are 25 apart, as in the
  // alphabet.
  const Case cases[] = {{u'a', 62},       {u'z', 87},       {u'A', 30},       {u'Z', 55},
                        {u'1', 14},       {u'0', 13},       {u'\'', 61},      {u',', 101},
                        {u'.', 102},      {u'\u00E0', 132}, {u'\u00C5', 106}, {u'\u00DF', 100},
                        {u'\u017E', 189}, {u'\u20AC', 95},  {u'\u2026', 260}};
  for (const Case& c : cases) EXPECT_EQ(table->GlyphOf(c.character), c.glyph) << int(c.character);
  EXPECT_FALSE(table->GlyphOf(u'\u4E2D'));
}

TEST(GlyphTable, RejectsCellsOrCharactersGivenTwice) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The source name "t" begins each message, followed by the number of the offending line: the
  // second for a duplicate.
  const Case cases[] = {
      {"glyph 1 a\nglyph 1 b\n", "t:2: glyph cell given twice"},
      {"glyph 1 a\nglyph 2 a\n", "t:2: character given twice"},
      {"glyph 1 a alt\n", "t:1: \"alt\" cell of a character without a first cell"},
      {"icon 1 copy\nicon 1 paste\n", "t:2: icon cell given twice"},
      {"glyph x a\n", "t:1: expected: glyph <index> <character> [alt]"},
      {"shape 1 a\n", "t:1: expected a glyph or icon line"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GlyphTable::Parse(c.text, "t", &error));
    EXPECT_EQ(error, c.error);
  }
  // An "alt" line neither counts as a duplicate nor replaces the first cell, so the answer stays
  // 61 and not 6. The null error pointer is allowed.
  const auto table = GlyphTable::Parse("glyph 61 '\nglyph 6 ' alt\n", "t", nullptr);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GlyphOf(u'\''), 61);
}
