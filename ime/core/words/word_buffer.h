#pragma once
// A word in the terminated buffer the engines change in place: its first kMaxWordUnits units.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/api/word_limits.h"

using WordBuffer = std::array<char16_t, kWordBufferUnits>;

// The first `units` units of a word, no more than a word may hold.
inline std::u16string_view Cut(std::u16string_view word, std::size_t units = kMaxWordUnits) {
  return word.substr(0, std::min(word.size(), units));
}

inline WordBuffer WordBufferOf(std::u16string_view word) {
  WordBuffer buffer{};
  std::ranges::copy(word.substr(0, kMaxWordUnits), buffer.begin());
  return buffer;
}
