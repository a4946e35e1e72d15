#pragma once
// Sentence and command slots. A slot holding kEmptySlotText is empty. A command slot's text is a
// keystroke command, checked each time the slot is used: five flags "0"/"1", two decimal numbers
// of three digits each (0..255: the command's two bytes), then the label.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

inline constexpr char16_t kEmptySlotText[] = u"<wait to be defined!>";
inline constexpr int kSentenceSlotCount = 8;
inline constexpr int kCommandSlotCount = 4;

struct CommandSlot {
  std::array<bool, 5> Flags;
  BYTE FirstByte;
  BYTE SecondByte;
  std::u16string Label;  // at most 248 units
};

// The command a slot's text holds (read up to 260 units), or nullopt when it is not a valid one.
std::optional<CommandSlot> ParseCommandSlot(std::u16string_view text);
