/*
 * Pins the bit layout of a typed key: code 281 is 0x119, so with capital flag 1 it packs to
 * 0x00010119.
 */
#include "engine/api/key_input.h"

#include <gtest/gtest.h>

TEST(KeyInput, PacksCodeAndCapitalFlagIntoThirtyTwoBits) {
  constexpr KeyInput key(281, 1);
  static_assert(sizeof(KeyInput) == 4);
  EXPECT_EQ(key.Bits(), 0x00010119u);
  EXPECT_EQ(key.Code(), 281);
  EXPECT_TRUE(key.IsCapital());
  EXPECT_FALSE(KeyInput(u'a', 0).IsCapital());
  EXPECT_EQ(KeyInput::FromBits(0xFF020041u).Bits(), 0x00020041u);  // the top byte is always 0
}
