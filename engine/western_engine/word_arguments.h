#pragma once
// Words as the engine operations receive them: zero-terminated wide text that the caller bounds.

#include <optional>
#include <string>
#include <string_view>

// The word up to its terminator; nothing for null or a word longer than kMaxWordUnits, which no
// dictionary holds (the text is not read beyond that).
std::optional<std::u16string_view> WordArgument(const char16_t* word);

// One leading space removed, or else one trailing space: the space a commit put around the word.
std::u16string_view WithoutCommitSpace(std::u16string_view word);

// A space, tab or line break: the user word list would read the word as more than one.
bool HoldsWhiteSpace(std::u16string_view word);
