/*
 * Bounds a caller's zero-terminated text, strips the space of a commit and detects white space.
 * The views returned point into the caller's text, which must outlive them.
 */
#include "engine/western_engine/word_arguments.h"

#include <algorithm>

#include "engine/api/word_limits.h"

std::optional<std::u16string_view> WordArgument(const char16_t* word) {
  if (word == nullptr) return std::nullopt;
  std::size_t length = 0;
  while (length <= kMaxWordUnits && word[length] != u'\0') ++length;
  if (length > kMaxWordUnits) return std::nullopt;
  return std::u16string_view(word, length);
}

std::u16string_view WithoutCommitSpace(std::u16string_view word) {
  // Only one end is trimmed: " both " becomes "both ".
  if (word.starts_with(u' ')) return word.substr(1);
  if (word.ends_with(u' ')) return word.substr(0, word.size() - 1);
  return word;
}

bool HoldsWhiteSpace(std::u16string_view word) {
  return std::any_of(word.begin(), word.end(),
                     [](char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); });
}
