#pragma once
// The entries of the function keys' menus.

#include <string>
#include <vector>

#include "ime/core/words/list_item.h"

// One entry per surface name, the current one marked.
std::vector<ListItem> LanguageMenuItems(const std::vector<std::u16string>& surfaceNames, int currentIndex);
// Sentence slots firstSlot..firstSlot+3 with their texts.
std::vector<ListItem> SentenceMenuItems(int firstSlot);
// The four command slots: each one's own label when it holds a valid command, else its default.
std::vector<ListItem> EditMenuItems();
