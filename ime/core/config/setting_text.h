#pragma once
// The text of a string setting as the store holds it: at most 260 UTF-16 units, always
// terminated within 261.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::size_t kMaxSettingTextLength = 260;
using SettingText = std::array<char16_t, kMaxSettingTextLength + 1>;

// The text up to its terminator.
inline std::u16string_view TextOf(const SettingText& text) {
  return std::u16string_view(text.data(), std::find(text.begin(), text.end(), u'\0') - text.begin());
}

// Holds the first 260 units of source (up to a zero unit in it); the rest is zero.
inline void AssignSettingText(SettingText& text, std::u16string_view source) {
  source = source.substr(0, std::min(source.find(u'\0'), kMaxSettingTextLength));
  text.fill(u'\0');
  std::copy(source.begin(), source.end(), text.begin());
}
