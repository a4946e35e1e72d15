#include "ime/core/keys/letter_key.h"

#include "ime/core/keys/key_codes.h"
#include "platform/text/utf16.h"

LetterKey::LetterKey(std::uint16_t keyCode, std::u16string_view label, KeyFlags flags,
                     std::uint16_t glyphIndex, bool upper)
    : KeyObject(keyCode, glyphIndex, upper), flags_(flags) {
  // A terminator inside the given text ends the label there, as it would in a wide C string.
  labelLength_ = WideCopyBounded(label_, kLabelCapacity, label.substr(0, label.find(u'\0')));
}

LetterKey LetterKey::CommandSlotKey(const CommandKeyEvent& event) {
  LetterKey key(keycode::kCommandSlotKey, u"", KeyFlags{.isCommand = true, .endsWord = true});
  key.command_ = event;
  return key;
}
