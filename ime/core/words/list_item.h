#pragma once
// One entry of a list shown in the list pop-up: a candidate, a menu entry, a question. The list's
// kind tells its listener how to read `id`, `value`, the three texts and `key`.

#include <string>
#include <string_view>

class KeyObject;

enum class ListItemKind : int {
  // The save-word question (id 0 save, 1 don't), a surface key's long-press menu, option menus.
  kPlain = 0,
  // id = surface index; value 1 marks the current surface.
  kLanguageMenu = 1,
  // id = command slot 1..4.
  kCommandSlotMenu = 2,
  // id = sentence slot 1..8.
  kSentenceSlotMenu = 3,
  // A candidate's word menu: id 1 high priority, 2 low priority, 3 remove.
  kWordMenu = 85,
  // id = candidate index; value = the candidate's spaced flag (low byte of its tag).
  kCandidateList = 4069,
  // A candidate item's completions; id = running index.
  kCompletionList = 13536,
};

struct ListItem {
  ListItem() = default;
  ListItem(std::u16string_view label, std::u16string_view text, int id, int value, ListItemKind kind);
  ListItem(std::u16string_view label, std::u16string_view text, std::u16string extra, int id);

  // Replaces everything; `key` becomes null.
  void Set(std::u16string_view label, std::u16string_view text, int id, int value, ListItemKind kind,
           std::u16string extra);

  // What the pop-up shows: the caption when there is one, else the entry's own value.
  std::u16string_view DisplayText() const { return text.empty() ? label : text; }

  // The entry's own value: the word, the sentence, the surface name.
  std::u16string label;
  // A caption shown instead of `label` (a candidate's reading, the save-word question).
  std::u16string text;
  // A third text carried along (the reading of the save-word question).
  std::u16string extra;
  int value = 0;
  int id = 0;
  ListItemKind kind = ListItemKind::kPlain;
  // The key an entry of a long-press menu shows and sends; not owned.
  KeyObject* key = nullptr;
};
