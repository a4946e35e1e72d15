/*
 * Checks the conversions, bounded copy, case mapping and number parsing against fixed values, many
 * chosen at the edges where behaviour changes: cut sequences, full buffers, units without a case
 * partner, saturation.
 */
#include "platform/text/utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, RoundTripsEveryScriptTheKeyboardTypes) {
  for (const char* text : {"hello", "Grüße", "привет", "中文输入", "𝄞 clef", ""}) {
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  }
  // A round trip would also pass if both directions made the same mistake, so the surrogate pair
  // is spelled out once.
  EXPECT_EQ(Utf8ToUtf16("𝄞"), std::u16string(u"\xD834\xDD1E"));
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string expected;
  };
  // Each bad sequence gives one U+FFFD, not one per byte, because continuation bytes are consumed
  // along with their lead byte. The last input is two literals, as the b would otherwise be read
  // as a hex digit of the escape.
  const Case cases[] = {
      {"\xC3", u"\xFFFD"},                // cut two-byte sequence at the end
      {"a\xE4\xB8", u"a\xFFFD"},          // cut three-byte sequence
      {"\xC0\xAF", u"\xFFFD"},            // overlong encoding
      {"\xED\xA0\x80", u"\xFFFD"},        // encoded surrogate
      {"\xFF" "b", u"\xFFFD" "b"},        // invalid lead byte
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.expected) << c.utf8;
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(Utf16, BoundedCopyAlwaysTerminates) {
  char16_t buffer[4];
  EXPECT_EQ(WideCopyBounded(buffer, 4, u"abcdef"), 3u);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(WideCopyBounded(buffer, 4, u"ab"), 2u);
  EXPECT_EQ(std::u16string(buffer), u"ab");
  // The bound ends the count before the terminator is reached.
  EXPECT_EQ(WideLength(u"abcdef", 3), 3u);
}

TEST(Utf16, CaseMappingCoversLatinGreekAndCyrillic) {
  const std::pair<char16_t, char16_t> pairs[] = {
      {u'A', u'a'}, {u'Ä', u'ä'}, {u'Å', u'å'}, {u'Ł', u'ł'}, {u'Ž', u'ž'}, {u'Ÿ', u'ÿ'},
      {u'Ω', u'ω'}, {u'Я', u'я'}, {u'Ё', u'ё'},
  };
  for (auto [upper, lower] : pairs) {
    EXPECT_EQ(WideToLower(upper), lower);
    EXPECT_EQ(WideToUpper(lower), upper);
  }
  // The signs × and ÷ lie inside the mapped Latin ranges, so this fails if their exclusions are
  // lost.
  for (char16_t unchanged : {u'ß', u'×', u'÷', u'1', u'中', char16_t(0x17F)}) {
    EXPECT_EQ(WideToLower(unchanged), unchanged);
    EXPECT_EQ(WideToUpper(unchanged), unchanged);
  }
  EXPECT_TRUE(WideEqualsIgnoreCase(u"Program Files", u"PROGRAM files"));
  EXPECT_FALSE(WideEqualsIgnoreCase(u"abc", u"abcd"));
}

TEST(Utf16, NumbersFormatAndParseLikeTheCRuntime) {
  EXPECT_EQ(WideFromInt(-42), u"-42");
  const std::pair<std::u16string, long> cases[] = {
      {u"  17x", 17}, {u"-5", -5}, {u"+8", 8}, {u"", 0}, {u"abc", 0}, {u"99999999999", 2147483647},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(WideToLong(text), value);
  EXPECT_EQ(ParseUnsignedDecimal(u"255", 255), 255ul);
  // One above the bound is refused, while 255 itself is accepted.
  EXPECT_EQ(ParseUnsignedDecimal(u"256", 255), std::nullopt);
  EXPECT_EQ(ParseUnsignedDecimal(u" 1", 255), std::nullopt);
  EXPECT_EQ(ParseUnsignedDecimal(u"-1", 255), std::nullopt);
  EXPECT_EQ(ParseUnsignedDecimal(u"", 255), std::nullopt);
}
