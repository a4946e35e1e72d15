/*
 * Wraps ready text in key objects that differ in key code, length limit and trailing space; each
 * key holds its own copy of the text.
 */
#include "ime/panels/text_keys/ready_text_key.h"

#include "engine/api/word_limits.h"
#include "ime/core/keys/key_codes.h"

// The limit counts UTF-16 units; a shorter or empty word passes through substr unchanged.
std::unique_ptr<KeyObject> MakeWordKey(std::u16string_view word, int value, bool addsSpace) {
  return std::make_unique<ReadyTextKey>(keycode::kWordKey, word.substr(0, kMaxWordUnits), value, addsSpace);
}

std::unique_ptr<KeyObject> MakeMacroKey(std::u16string_view text) {
  return std::make_unique<ReadyTextKey>(keycode::kMacroKey, text, 0, false);
}
