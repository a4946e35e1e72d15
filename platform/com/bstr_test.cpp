/*
 * Checks that a string's length comes from its prefix, that a terminator follows the text, and how
 * null and oversized requests end.
 */
#include "platform/com/bstr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BstrTest, KeepsLengthAndTerminator) {
  BSTR text = SysAllocString(u"hello");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(std::u16string(text), u"hello");
  SysFreeString(text);
}

TEST(BstrTest, LengthComesFromThePrefixNotAZeroUnit) {
  const char16_t units[] = {u'a', u'\0', u'b'};
  BSTR text = SysAllocStringLen(units, 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(std::u16string(text, 3), std::u16string(units, 3));
  // The terminator lies beyond the counted units, even when the text itself contains a zero.
  EXPECT_EQ(text[3], u'\0');
  SysFreeString(text);
}

TEST(BstrTest, NullAndEmptyStrings) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);

  BSTR blank = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 4u);
  EXPECT_EQ(std::u16string(blank, 4), std::u16string(4, u'\0'));
  SysFreeString(blank);

  // Exceeds the largest length the prefix can describe, so it is refused before any allocation.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
}

}  // namespace
