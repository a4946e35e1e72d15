#pragma once
// Words of the public word lists as dictionary text. Until a language brings a character map of
// its own, the dictionary coding is Latin-1: each character U+0000..U+00FF is the byte of the
// same value. The key form, which the keys spell, is the word lower-cased without apostrophes.

#include <optional>
#include <string>
#include <string_view>

// The 8-bit text of UTF-8 input; nothing when a character lies beyond the coding. The typographic
// apostrophe U+2019 becomes '.
std::optional<std::string> DictionaryTextOfUtf8(std::string_view utf8);

bool IsLetter(char c);
char LowerLetter(char c);
std::string LowerText(std::string_view text);
bool IsApostrophe(char c);
bool IsCapitalised(std::string_view word);

// Lower-cased, apostrophes dropped; nothing when anything but letters remains, or when the word
// or its key form is longer than a dictionary word may be.
std::optional<std::string> KeyFormOf(std::string_view display);
