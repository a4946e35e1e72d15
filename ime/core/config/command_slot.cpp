/*
 * Reads a command slot's text by fixed positions: flags at units 0 to 4, the two numbers at 5 and
 * 8, the label from 11 on. One malformed part rejects the whole text, so a caller gets a complete
 * command or nothing.
 */
#include "ime/core/config/command_slot.h"

#include "ime/core/config/setting_text.h"
#include "platform/text/utf16.h"

namespace {

constexpr std::size_t kFlagCount = 5;
constexpr std::size_t kNumberLength = 3;
constexpr std::size_t kLabelStart = kFlagCount + 2 * kNumberLength;
// The 11 fixed units and a label of at least two.
constexpr std::size_t kMinCommandLength = 13;
constexpr std::size_t kMaxLabelLength = 248;

// Exactly three digits, below 256: no sign or blank may sneak a negative number in.
std::optional<BYTE> CommandByte(std::u16string_view digits) {
  const std::optional<unsigned long> value = ParseUnsignedDecimal(digits, 255);
  if (!value) return std::nullopt;
  return static_cast<BYTE>(*value);
}

}  // namespace

std::optional<CommandSlot> ParseCommandSlot(std::u16string_view text) {
  // Without a terminator find returns npos, so the minimum then picks the length cap.
  text = text.substr(0, std::min(text.find(u'\0'), kMaxSettingTextLength));
  if (text.size() < kMinCommandLength) return std::nullopt;
  CommandSlot command{};
  for (std::size_t i = 0; i < kFlagCount; ++i) {
    if (text[i] != u'0' && text[i] != u'1') return std::nullopt;
    command.Flags[i] = text[i] == u'1';
  }
  const std::optional<BYTE> first = CommandByte(text.substr(kFlagCount, kNumberLength));
  const std::optional<BYTE> second = CommandByte(text.substr(kFlagCount + kNumberLength, kNumberLength));
  if (!first || !second) return std::nullopt;
  command.FirstByte = *first;
  command.SecondByte = *second;
  // A longer label is cut, not rejected: 300 units give 248.
  command.Label = std::u16string(text.substr(kLabelStart, kMaxLabelLength));
  return command;
}
