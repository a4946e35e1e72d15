/*
 * Pins by example how text is cut into numbered token lines or plain lines, and how characters,
 * numbers and pairs are read from tokens.
 */
#include "tools/text_lines/text_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(TextLines, SplitsTokensAndDropsCommentsAndBlankLines) {
  const auto lines = SplitTextLines("# heading\n\nkey 272 face0=q  # the q key\r\n  map a#b =\n");
  ASSERT_EQ(lines.size(), 2u);
  // Dropped lines still count: the heading is 1 and the blank is 2, so the first kept line is 3.
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].tokens, (std::vector<std::string>{"key", "272", "face0=q"}));
  EXPECT_EQ(lines[1].tokens, (std::vector<std::string>{"map", "a#b", "="}));  // "#" inside a token stays
}

TEST(TextLines, CharactersRoundTripThroughTheirTokens) {
  for (char16_t c :
       {u'a', u'#', u'=', u',', u' ', u'\0', u'\u00E9', u'\u4E2D', u'\u3001', u'\u00A0', u'\uFFFD'}) {
    EXPECT_EQ(ParseCharToken(FormatCharToken(c)), c) << FormatCharToken(c);
  }
  // A bare # at the start of a token would begin a comment.
  EXPECT_EQ(FormatCharToken(u'#'), "U+0023");
  EXPECT_FALSE(ParseCharToken("ab"));
  // One past 0xFFFF, the largest value a char16_t holds.
  EXPECT_FALSE(ParseCharToken("U+10000"));
  EXPECT_FALSE(ParseCharToken("\xF0\x9D\x84\x9E"));  // outside the 16-bit plane
}

TEST(TextLines, NumbersAndPairs) {
  EXPECT_EQ(ParseNumberToken("0x9C"), 0x9Cu);
  EXPECT_EQ(ParseNumberToken("42"), 42u);
  EXPECT_FALSE(ParseNumberToken("4x"));
  EXPECT_FALSE(ParseNumberToken("-1"));
  EXPECT_EQ(SplitPair("1,0")->second, "0");
  EXPECT_EQ(SplitPair("7")->second, "7");
  // The middle comma separates; cutting at the first would leave an empty first value.
  EXPECT_EQ(SplitPair(",,,")->first, ",");  // a comma as the first value
  EXPECT_EQ(SplitKeyValue("face0==")->value, "=");
}

TEST(PlainLines, KeepsEveryLineWithoutItsEnd) {
  EXPECT_THAT(PlainLines("a\tb\r\n\n# c\nd"), ::testing::ElementsAre("a\tb", "", "# c", "d"));
  // Empty text gives no lines, not one empty line.
  EXPECT_THAT(PlainLines(""), ::testing::IsEmpty());
}
