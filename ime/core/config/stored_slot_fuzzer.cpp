// Any bytes a slot's registry value may hold: read as its text, then checked as a command.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ime/core/config/command_slot.h"
#include "ime/core/config/setting_text.h"
#include "platform/registry/registry_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = RegistryTextOfBytes(data, size, kMaxSettingTextLength);
  if (text.size() > kMaxSettingTextLength) std::abort();
  SettingText slot{};
  AssignSettingText(slot, text);
  if (slot.back() != u'\0' || TextOf(slot) != text) std::abort();
  const std::optional<CommandSlot> command = ParseCommandSlot(TextOf(slot));
  if (command && command->Label.size() > 248) std::abort();
  return 0;
}
