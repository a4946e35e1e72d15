#pragma once
// Filling a sentence or command slot from the clipboard, with the messages that tell the user.

#include <optional>
#include <string>

#include "ime/core/words/list_item.h"
#include "platform/base/win_types.h"

// The clipboard's Unicode text when it holds one of 1..259 units (up to its first zero unit and
// never beyond the clipboard's data), else nullopt.
std::optional<std::u16string> ReadSlotTextFromClipboard();

// Stores the clipboard's text in the slot of a sentence or command menu entry and says so in a
// message box on `owner`; a clipboard without valid text leaves the slot alone and says that.
void StoreSlotFromClipboard(const ListItem& entry, HWND owner);
