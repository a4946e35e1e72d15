/*
 * Builds menu entries from the surface names and the stored slots. Each entry carries a kind and
 * an id, which FunctionKey later uses to act on the choice; slot ids count from 1, surface ids
 * from 0.
 */
#include "ime/panels/function_keys/function_key_menus.h"

#include <array>
#include <optional>

#include "ime/core/config/config_store.h"

namespace {

constexpr int kSentenceMenuSize = 4;
// In the order of the default actions in FunctionKey::RunCommandSlot; changing one without the
// other would make an entry do something other than it says.
constexpr std::array<std::u16string_view, kCommandSlotCount> kDefaultCommandLabels = {
    u"Undo", u"Select All && Copy", u"Paste", u"Clear All"};

}  // namespace

std::vector<ListItem> LanguageMenuItems(const std::vector<std::u16string>& surfaceNames, int currentIndex) {
  std::vector<ListItem> items;
  for (int i = 0; i < static_cast<int>(surfaceNames.size()); ++i) {
    const std::u16string& name = surfaceNames[static_cast<std::size_t>(i)];
    items.emplace_back(name, name, i, i == currentIndex ? 1 : 0, ListItemKind::kLanguageMenu);
  }
  return items;
}

std::vector<ListItem> SentenceMenuItems(int firstSlot) {
  const ConfigStore& config = *ConfigStore::Instance();
  std::vector<ListItem> items;
  for (int n = firstSlot; n < firstSlot + kSentenceMenuSize; ++n) {
    // Slot n is stored at index n - 1, so firstSlot 5 reads indexes 4..7.
    const std::u16string_view text = TextOf(config.SentenceSlots[static_cast<std::size_t>(n - 1)]);
    items.emplace_back(text, text, n, 0, ListItemKind::kSentenceSlotMenu);
  }
  return items;
}

std::vector<ListItem> EditMenuItems() {
  const ConfigStore& config = *ConfigStore::Instance();
  std::vector<ListItem> items;
  for (int n = 1; n <= kCommandSlotCount; ++n) {
    const std::optional<CommandSlot> command =
        ParseCommandSlot(TextOf(config.CommandSlots[static_cast<std::size_t>(n - 1)]));
    // May point into `command`, so the view is good only within this pass of the loop.
    const std::u16string_view label =
        command ? std::u16string_view(command->Label) : kDefaultCommandLabels[n - 1];
    items.emplace_back(label, label, n, 0, ListItemKind::kCommandSlotMenu);
  }
  return items;
}
