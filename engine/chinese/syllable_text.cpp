/*
 * Widens the letters of a syllable to UTF-16; only a lower-case ASCII first letter changes, and a
 * larger count takes them all.
 */
#include "engine/chinese/syllable_text.h"

#include <algorithm>

std::u16string CapitalisedLetters(std::string_view letters, std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < std::min(count, letters.size()); ++i) {
    const char letter = letters[i];
    text.push_back(static_cast<char16_t>(i == 0 && letter >= 'a' && letter <= 'z' ? letter - 32 : letter));
  }
  return text;
}
