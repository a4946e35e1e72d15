#pragma once
// Words of the public word lists as dictionary text. A language's dictionary coding says which
// byte each display character is stored as and which bytes are letters of which case: Latin-1
// (each character U+0000..U+00FF the byte of the same value) unless the language's surface maps
// its letters elsewhere, as Russian maps Cyrillic into 8-bit letters. The key form, which the
// keys spell, is the word lower-cased without apostrophes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface/surface_format.h"

class DictionaryCoding {
 public:
  static DictionaryCoding Latin1();
  // A surface's character map: each entry's `from` is a letter stored as `to`, and its `alt` the
  // other case. ASCII characters that are no letters keep their own codes.
  static DictionaryCoding OfCharMap(std::span<const CharMapEntry> entries);

  // The 8-bit text of UTF-8 input; nothing when a character lies beyond the coding. The
  // typographic apostrophe U+2019 becomes '.
  std::optional<std::string> TextOfUtf8(std::string_view utf8) const;
  // One character's byte, or nothing.
  std::optional<char> Encode(char16_t unit) const;

  bool IsLetter(char c) const { return letter_[Byte(c)]; }
  char LowerLetter(char c) const { return lower_[Byte(c)]; }
  std::string LowerText(std::string_view text) const;
  bool IsCapitalised(std::string_view word) const { return LowerText(word) != word; }
  // Whether the word's letters come from more than one script (a Cyrillic word with a Latin e):
  // such a word is a typing slip of the lists, never a word of the language.
  bool MixesScripts(std::string_view word) const;

  // Lower-cased, apostrophes dropped; nothing when anything but letters remains, or when the word
  // or its key form is longer than a dictionary word may be.
  std::optional<std::string> KeyFormOf(std::string_view display) const;

 private:
  DictionaryCoding();
  static unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

  static constexpr std::int16_t kNoCode = -1;
  void SetCode(char16_t unit, char code) { codes_[unit] = static_cast<unsigned char>(code); }

  std::vector<std::int16_t> codes_;  // display character -> byte, or kNoCode
  std::array<bool, 256> letter_{};
  std::array<char, 256> lower_{};
  std::array<bool, 256> cyrillic_{};  // the other letters are Latin
};

bool IsApostrophe(char c);
