/*
 * Builds the record of one press, either from a key object or directly for a command or a word.
 * Details that belong to one key type are read through dynamic_cast, so other keys simply go
 * without them.
 */
#include "ime/keyboard/key_press.h"

#include "ime/core/keys/key_codes.h"
#include "ime/panels/surface/text_keys.h"

namespace {

// Gives 0 for a key that carries the word code but is not a WordKey.
int WordKeyValue(const KeyObject& key) {
  const auto* word = dynamic_cast<const WordKey*>(&key);
  return word ? word->Value() : 0;
}

}  // namespace

KeyPress KeyPress::Of(KeyObject& key) {
  KeyPress press;
  press.key = &key;
  press.code = key.KeyCode();
  press.label = key.Label();
  press.flags = KeyFlags{key.IsCommand(), key.IsCharacter(), key.EndsWord(), key.AddsSpace()};
  press.upper = key.IsUpper();
  if (press.code == keycode::kWordKey) press.value = WordKeyValue(key);
  if (const auto* letter = dynamic_cast<const LetterKey*>(&key)) press.command = letter->CommandEvent();
  return press;
}

KeyPress KeyPress::Command(std::uint16_t code, bool endsWord, bool addsSpace) {
  KeyPress press;
  press.code = code;
  press.flags = KeyFlags{.isCommand = true, .endsWord = endsWord, .addsSpace = addsSpace};
  return press;
}

// Uses the same code as a real word key, so it is handled alike although no key object stands
// behind it.
KeyPress KeyPress::Word(std::u16string text, int value) {
  KeyPress press;
  press.code = keycode::kWordKey;
  press.label = std::move(text);
  press.flags = KeyFlags{.endsWord = true, .addsSpace = true};
  press.value = value;
  return press;
}
