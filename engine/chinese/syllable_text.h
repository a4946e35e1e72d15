#pragma once
// How a syllable shows in a reading: its letters with the first one capital, so that the syllable
// boundaries of a reading stay visible.

#include <cstddef>
#include <string>
#include <string_view>

// The first count letters (all by default), the first made capital.
std::u16string CapitalisedLetters(std::string_view letters, std::size_t count = std::u16string::npos);
