/*
 * Checks that narrowing cuts each unit to its low byte and that widening undoes it for bytes 1 to
 * 255.
 */
#include "engine/core/text_conversion.h"

#include <gtest/gtest.h>

TEST(TextConversion, NarrowKeepsLowBytesAndWidenRestoresEveryByte) {
  // U+0153 loses its 0x01 and leaves 0x53.
  EXPECT_EQ(NarrowText(u"caf\u00E9\u0153"), "caf\xE9\x53");
  const std::string allBytes = [] {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
  }();
  const std::u16string wide = WidenText(allBytes);
  ASSERT_EQ(wide.size(), 255u);
  EXPECT_EQ(wide[254], u'\u00FF');  // no sign extension
  EXPECT_EQ(NarrowText(wide), allBytes);
}
