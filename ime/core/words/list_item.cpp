/*
 * Both constructors route through Set, so the fields are filled in one place.
 */
#include "ime/core/words/list_item.h"

#include <utility>

ListItem::ListItem(std::u16string_view label, std::u16string_view text, int id, int value,
                   ListItemKind kind) {
  Set(label, text, id, value, kind, {});
}

ListItem::ListItem(std::u16string_view label, std::u16string_view text, std::u16string extra, int id) {
  Set(label, text, id, 0, ListItemKind::kPlain, std::move(extra));
}

void ListItem::Set(std::u16string_view label, std::u16string_view text, int id, int value, ListItemKind kind,
                   std::u16string extra) {
  this->label = label;
  this->text = text;
  this->extra = std::move(extra);
  this->id = id;
  this->value = value;
  this->kind = kind;
  // A caller that wants a key must assign it after Set; a reused item would otherwise still point
  // at its previous entry's key.
  key = nullptr;
}
