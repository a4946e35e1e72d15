#pragma once
// The syllable table and the character table of chs.img, found through its six-byte header and
// checked once when the file is opened, so that no later read of them can leave the file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/chinese/dictionary_bytes.h"
#include "engine/chinese/dictionary_store.h"

struct SyllableTable {
  std::uint32_t records = 0;  // offset of record 0
  std::uint16_t count = 0;
  std::uint32_t letterRanges = 0;  // 26 {first, last} pairs for 'a'..'z', after the records
};

struct CharacterTable {
  std::uint32_t records = 0;  // offset of the record of U+4E00
  std::uint16_t count = 0;
  std::uint32_t codePoints = 0;  // readings of U+0000..U+00FF
};

struct ChsTables {
  SyllableTable syllables;
  CharacterTable characters;
};

// The tables, or nothing when the header or the table bounds do not fit the file.
std::optional<ChsTables> ReadChsTables(const DictionaryBytes& bytes);

// The letters of a syllable; empty for an index outside the table.
std::string SyllableLetters(const DictionaryBytes& bytes, const SyllableTable& table, std::uint16_t index);
// The syllables that may be typed in place of this one (vague input).
std::vector<std::uint16_t> VagueAlternatives(const DictionaryBytes& bytes, const SyllableTable& table,
                                             std::uint16_t index);
SyllableRange LetterRange(const DictionaryBytes& bytes, const SyllableTable& table, char letter);

// The readings of a character as syllable indices, preferred first.
std::vector<std::uint16_t> CharacterReadings(const DictionaryBytes& bytes, const CharacterTable& table,
                                             char16_t character);
// The 64-bit stroke value of a character of the table (four bits per stroke, first stroke lowest).
std::optional<std::uint64_t> CharacterStrokes(const DictionaryBytes& bytes, const CharacterTable& table,
                                              char16_t character);
