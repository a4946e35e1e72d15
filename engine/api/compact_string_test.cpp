/*
 * Exercises the word at the borders of its two storage forms and where source and target share
 * memory. The cases check the text and its length after construction, joining, copying and moving,
 * then the ordering and the length limit.
 */
#include "engine/api/compact_string.h"

#include <gtest/gtest.h>

#include <string>

TEST(CompactString, ShortWordsStayInlineLongerOnesGoToTheHeap) {
  struct Case {
    std::u16string text;
    bool inlineStored;
  };
  // Two units are the last inline length and three the first on the heap; the count is in units,
  // not bytes.
  const Case cases[] = {{u"", true}, {u"a", true}, {u"中文", true}, {u"abc", false}, {u"information", false}};
  for (const Case& c : cases) {
    const CompactString word(c.text.c_str());
    EXPECT_EQ(word.IsInline(), c.inlineStored);
    EXPECT_EQ(word.Length(), c.text.size());
    EXPECT_EQ(std::u16string(word.Text()), c.text);  // terminated in both forms
  }
  EXPECT_EQ(CompactString(nullptr).Length(), 0u);
  EXPECT_EQ(CompactString(u"abcdef", 2).View(), u"ab");
}

TEST(CompactString, AppendJoinsInlineBelowThreeUnitsAndOnTheHeapFromThree) {
  CompactString word(u"a");
  word.Append(CompactString(u"b"));
  EXPECT_TRUE(word.IsInline());
  EXPECT_EQ(word.View(), u"ab");
  word.Append(CompactString(u"c"));
  EXPECT_FALSE(word.IsInline());
  EXPECT_EQ(word.Length(), 3u);
  EXPECT_EQ(word.View(), u"abc");
  // The tail's text is the very array that Append frees, so this fails unless the join is made
  // first.
  word.Append(word);  // a word appended to itself
  EXPECT_EQ(word.View(), u"abcabc");
}

TEST(CompactString, CopiesAndAssignmentsOwnTheirText) {
  CompactString original(u"keyboard");
  CompactString copy(original);
  // Frees the original's array; the copy keeps its text only if it has an array of its own.
  original = u"x";
  EXPECT_EQ(copy.View(), u"keyboard");
  EXPECT_EQ(original.View(), u"x");
  const CompactString& alias = copy;
  copy = alias;  // self-assignment changes nothing
  EXPECT_EQ(copy.View(), u"keyboard");
  // Skips "key" and passes a pointer into the array being replaced, which must be read before it
  // is freed.
  copy = copy.Text() + 3;  // from its own text
  EXPECT_EQ(copy.View(), u"board");
  CompactString moved(std::move(copy));
  EXPECT_EQ(moved.View(), u"board");
  original = moved;
  EXPECT_EQ(original.View(), u"board");
}

TEST(CompactString, LessComparesUnitByUnitAndAPrefixIsLess) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool less;
  };
  // The last case puts 0xFF01 against 0x61: compared as signed 16-bit values, the first would be
  // negative and wrongly come out less.
  const Case cases[] = {
      {u"car", u"cart", true}, {u"cart", u"car", false}, {u"car", u"car", false},
      {u"b", u"abc", false},   {u"", u"a", true},        {u"\xFF01", u"a", false},  // unsigned units
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompactString::Less(CompactString(c.a), CompactString(c.b)), c.less)
        << std::u16string(c.a).size() << " vs " << std::u16string(c.b).size();
  }
}

TEST(CompactString, LengthIsCappedAtItsSixteenBitField) {
  // 70000 units exceed the limit of 65535; a bare 16-bit cast would leave a length of 4464
  // instead.
  const std::u16string huge(70000, u'x');
  const CompactString word(huge.data(), huge.size());
  EXPECT_EQ(word.Length(), CompactString::kMaxUnits);
}
