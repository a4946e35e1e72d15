/*
 * Reads a text from the clipboard and writes it to the sentence or command slot an entry names,
 * then reports the result in a message box. If no usable text is found, the slot is left as it
 * was.
 */
#include "ime/panels/function_keys/slot_store.h"

#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_text.h"
#include "platform/services/clipboard.h"
#include "platform/services/message_box.h"

namespace {

constexpr char16_t kCaption[] = u"Halvex Skarlund";

}  // namespace

std::optional<std::u16string> ReadSlotTextFromClipboard() {
  // Returns without closing, since a clipboard that did not open is not ours to close.
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::u16string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The data's own size bounds the text: a clipboard text without a terminator is not read past.
    const std::u16string_view whole(static_cast<const char16_t*>(data), GlobalSize(data) / sizeof(char16_t));
    const std::u16string_view content = whole.substr(0, whole.find(u'\0'));
    // The limit itself is excluded, and the text is copied here because the clipboard's memory
    // must not be used after CloseClipboard.
    if (!content.empty() && content.size() < kMaxSettingTextLength) text = std::u16string(content);
  }
  CloseClipboard();
  return text;
}

void StoreSlotFromClipboard(const ListItem& entry, HWND owner) {
  const std::optional<std::u16string> text = ReadSlotTextFromClipboard();
  if (!text) {
    MessageBoxW(owner, u"Failed to save sentence. Please copy valid data to clipboard and try again!",
                kCaption, MB_ICONHAND);
    return;
  }
  ConfigStore& config = *ConfigStore::Instance();
  // Any other kind is stored as a command; FunctionKey::OnItemLongPress lets only the two slot
  // kinds through.
  if (entry.kind == ListItemKind::kSentenceSlotMenu) {
    config.SetSentenceSlot(entry.id, text->c_str());
    MessageBoxW(owner, u"The sentence has been saved successfully.", kCaption, MB_ICONINFORMATION);
  } else {
    config.SetCommandSlot(entry.id, text->c_str());
    MessageBoxW(owner, u"The command has been saved successfully.", kCaption, MB_ICONINFORMATION);
  }
}
