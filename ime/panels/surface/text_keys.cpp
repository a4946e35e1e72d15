/*
 * Leaves out the macro marker each time a macro's text is read, and cuts a word to 35 characters
 * once, when its key is built.
 */
#include "ime/panels/surface/text_keys.h"

namespace {
constexpr std::u16string_view kMacroMarker = u"***";
}

std::u16string_view MacroKey::Text() const {
  const std::u16string_view text = text_;
  // A text of just "***" is not longer than the marker, so it is typed as it stands.
  if (text.size() > kMacroMarker.size() && text.starts_with(kMacroMarker))
    return text.substr(kMacroMarker.size());
  return text;
}

WordKey::WordKey(std::u16string_view word, int value)
    : KeyObject(keycode::kWordKey, 0, false),
      word_(word.substr(0, kMaxWordLength)),
      value_(value),
      addsSpace_(true) {}

WordKey::WordKey(std::u16string_view word, int value, std::uint16_t glyph)
    : KeyObject(keycode::kWordKey, glyph, false),
      word_(word.substr(0, kMaxWordLength)),
      value_(value),
      addsSpace_(false) {}
