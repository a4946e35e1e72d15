/*
 * Checks the parsing and writing of user lists on bytes built in memory, without touching a file.
 * Wide and Narrow build input in the two formats, and Wide splits its units itself, so the byte
 * comparisons in the writing test do not lean on the code being tested. The other tests cover
 * default levels, bad lines, damaged marks and a stray last byte.
 */
#include "engine/western/user_word_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::uint8_t> Wide(std::u16string_view text, bool mark = true) {
  std::vector<std::uint8_t> bytes;
  if (mark) bytes = {0xFF, 0xFE};
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

std::vector<std::uint8_t> Narrow(std::string_view text) { return {text.begin(), text.end()}; }

TEST(UserWordList, ReadsWideLinesWithTheirLevels) {
  // The last line has neither a level nor a line feed: it still counts and gets the current
  // format's default of 2.
  const UserListContents list = ParseUserList(Wide(u"Foo 4\ncaf\u00E9 6\n\u0444 5\nlast"));
  EXPECT_EQ(list.format, UserListFormat::kWide);
  EXPECT_THAT(list.entries, ElementsAre(UserListEntry{u"Foo", 4}, UserListEntry{u"caf\u00E9", 6},
                                        UserListEntry{u"\u0444", 5}, UserListEntry{u"last", 2}));
  EXPECT_THAT(list.unreadLines, IsEmpty());
}

TEST(UserWordList, SkipsBadLinesAndReadsOn) {
  // With 36 letters the word is over the length limit, so its line must be put aside even though
  // it has the shape of an entry.
  const std::u16string longWord(36, u'a');
  const UserListContents list = ParseUserList(
      Wide(u"one 1\nNew York 4\n\n   \ntwo x\n" + longWord + u" 4\nthree 3\r\nfour 99\nfive -3\n"));
  // The unreadable level "x" falls back to 2, 99 is clamped to 7 and -3 to 0. The two blank lines
  // show up in neither list.
  EXPECT_THAT(list.entries,
              ElementsAre(UserListEntry{u"one", 1}, UserListEntry{u"two", 2}, UserListEntry{u"three", 3},
                          UserListEntry{u"four", 7}, UserListEntry{u"five", 0}));
  EXPECT_THAT(list.unreadLines, ElementsAre(u"New York 4", longWord + u" 4"));
}

TEST(UserWordList, ReadsTheOldEightBitFormat) {
  const UserListContents list = ParseUserList(Narrow("cat 5\ndog\n\ncaf\xE9 3"));
  EXPECT_EQ(list.format, UserListFormat::kOldNarrow);
  EXPECT_THAT(list.entries, ElementsAre(UserListEntry{u"cat", 5}, UserListEntry{u"dog", 4},
                                        UserListEntry{u"caf\u00E9", 3}));
  // An empty file is a valid list with no words, not an unreadable one.
  EXPECT_EQ(ParseUserList({}).format, UserListFormat::kOldNarrow);
}

// Without the mark, only bytes that read whole as an 8-bit list are taken for one; a wide list
// whose mark lost both bytes, or any other file, is no list to convert.
TEST(UserWordList, BytesThatAreNeitherFormatAreUnreadable) {
  std::vector<std::uint8_t> damagedMark = Wide(u"cat 5\ndog 4\n");
  damagedMark[0] = 0xFD;
  damagedMark[1] = 0x00;
  // The first case has neither byte of the mark left, and the zero high bytes rule out 8-bit text.
  // The second fails on a line of three tokens. The third needs the explicit length 6, since a
  // plain literal would end at its U+0000.
  const std::vector<std::uint8_t> cases[] = {damagedMark, Narrow("cat 5\nNew York 3\n"),
                                             Narrow(std::string("a\0b 2\n", 6))};
  for (const std::vector<std::uint8_t>& bytes : cases) {
    const UserListContents list = ParseUserList(bytes);
    EXPECT_EQ(list.format, UserListFormat::kUnreadable);
    EXPECT_THAT(list.entries, IsEmpty());
  }
}

// One byte of the mark changed: the lines still read as entries, so they are the user's words.
// A line that does not read, or bytes that read as an 8-bit list, leave the mark as it is.
TEST(UserWordList, AListWithOneDamagedByteOfItsMarkIsReadWhole) {
  for (const std::size_t flipped : {0u, 1u}) {
    // None of these values equals 0xFF or 0xFE, so each round really damages the mark.
    for (const std::uint8_t value : {0x00, 0xFD, 0x7F}) {
      std::vector<std::uint8_t> bytes = Wide(u"cat 5\n\u0444\u0443 3\ndog\n");
      bytes[flipped] = value;
      const UserListContents list = ParseUserList(bytes);
      EXPECT_EQ(list.format, UserListFormat::kWide);
      EXPECT_TRUE(list.damagedMark);
      EXPECT_THAT(list.entries, ElementsAre(UserListEntry{u"cat", 5}, UserListEntry{u"\u0444\u0443", 3},
                                            UserListEntry{u"dog", 2}));
    }
  }
  // "New York 3" is no entry, so the damaged mark is not forgiven, and the zero bytes then rule
  // out the old format as well.
  std::vector<std::uint8_t> unread = Wide(u"cat 5\nNew York 3\n");
  unread[1] = 0x00;
  EXPECT_EQ(ParseUserList(unread).format, UserListFormat::kUnreadable);
  EXPECT_FALSE(ParseUserList(Wide(u"cat 5\n")).damagedMark);
}

TEST(UserWordList, IgnoresAnOddLastByte) {
  std::vector<std::uint8_t> bytes = Wide(u"cat 5\n");
  // This makes 15 bytes: two of mark, twelve of text and one that cannot form a unit.
  bytes.push_back('x');
  EXPECT_THAT(ParseUserList(bytes).entries, ElementsAre(UserListEntry{u"cat", 5}));
}

TEST(UserWordList, WritesMarkedWideLinesThatReadBack) {
  const std::vector<UserListEntry> entries = {{u"cat", 5}, {u"dog", 4}};
  EXPECT_EQ(SerializeUserList(entries), Wide(u"cat 5\ndog 4\n"));
  EXPECT_EQ(EmptyUserList(), (std::vector<std::uint8_t>{0xFF, 0xFE}));
  EXPECT_EQ(UserListLine(u"\u0444", 7), Wide(u"\u0444 7\n", false));
  EXPECT_EQ(ParseUserList(SerializeUserList(entries)).entries, entries);
  // The second carried line has no level and must be written without gaining one.
  const std::vector<std::u16string> carried = {u"New York 4", u"\u0444\u0444"};
  EXPECT_EQ(SerializeUserList(entries, carried), Wide(u"cat 5\ndog 4\nNew York 4\n\u0444\u0444\n"));
}

}  // namespace
