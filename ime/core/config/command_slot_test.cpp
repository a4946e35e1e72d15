#include "ime/core/config/command_slot.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandSlotTest, AValidCommandGivesItsFlagsBytesAndLabel) {
  const std::optional<CommandSlot> command = ParseCommandSlot(u"10000065000abcd");
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Flags, (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(command->FirstByte, 65);
  EXPECT_EQ(command->SecondByte, 0);
  EXPECT_EQ(command->Label, u"abcd");
}

TEST(CommandSlotTest, OnlyWellFormedTextsAreCommands) {
  const std::u16string longLabel(300, u'L');
  const struct {
    std::u16string text;
    bool valid;
  } cases[] = {
      {u"0101125525501", true},     // 13 units: the shortest command
      {u"010112552550", false},     // 12 units
      {u"20000065000abcd", false},  // a flag that is not 0 or 1
      {u"10000300000abcd", false},  // first number beyond 255
      {u"10000065256abcd", false},  // second number beyond 255
      {u"10000-01000abcd", false},  // a sign
      {u"10000 65000abcd", false},  // a blank
      {u"1000006x000abcd", false},  // not a digit
      {u"<wait to be defined!>", false},
      {u"00000065000" + longLabel, true},
      {std::u16string(u"00000065000a\0bc", 15), false},  // the text ends at its terminator
  };
  for (const auto& slot : cases) EXPECT_EQ(ParseCommandSlot(slot.text).has_value(), slot.valid);
  EXPECT_EQ(ParseCommandSlot(u"00000065000" + longLabel)->Label.size(), 248u);
}

}  // namespace
