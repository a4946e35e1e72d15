#pragma once
// What a chs.img holds, decided from the source words before any byte is laid out: the syllable
// inventory, each character's readings and strokes, and the words with their levels, limited to
// what the format and the engine's lookups can hold.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/chsbuild/reading_source.h"

struct ModelWord {
  std::u16string word;
  std::vector<std::uint16_t> path;  // one syllable index for each character
  std::uint8_t level = 0;
  // The word's frequency among the words of its length, 15 the commonest: the use count of its
  // priority byte.
  std::uint8_t useCount = 0;
  double weight = 0;
  bool rare = false;
};

struct ChsModel {
  // Index 0 is a placeholder that names no reading; the rest are sorted byte-wise.
  std::vector<std::string> syllables;
  // For each syllable, up to three vague alternatives.
  std::vector<std::vector<std::uint16_t>> vague;
  // Readings (syllable indices, preferred first) and stroke values of U+4E00 + i.
  std::vector<std::array<std::uint16_t, 3>> readings;
  std::vector<std::uint64_t> strokes;
  std::vector<ModelWord> words;

  struct Counts {
    std::size_t read = 0;
    std::size_t weightless = 0;      // weight 0: the tables' unused readings
    std::size_t outsideTable = 0;    // a character outside U+4E00..U+9F97
    std::size_t badReading = 0;      // syllables that don't match the characters or aren't pinyin
    std::size_t unreadable = 0;      // a reading beyond the character's three
    std::size_t overNodeLimits = 0;  // dropped to keep a node within the format's limits
    std::size_t duplicates = 0;
  } counts;

  std::uint16_t SyllableIndex(const std::string& letters) const;
};

// The level policy: single characters by the rank of their weight (300 at level 7, then 1,200 at 6,
// 2,000 at 5, 2,500 at 4, 3,000 at 3, the remaining ones at 1, rare ones 0); two-character words by
// rank (800 at 7, then 1,200 at 6, 2,000 at 5, 4,000 at 4, 7,000 at 3, the rest 2); longer words by
// the share of words of their length that outweigh them (under 2% at 7, under 10% at 6, 20% at 5,
// 40% at 4, 70% at 3, the rest 2). A two-character word that a syllable typed in full abbreviates (he nan in
// "hen") stays below the levels at which the collectors put it before that syllable's characters.
// Entries of weight 0 are left out. The use count orders the words of a length by weight.
ChsModel BuildChsModel(const std::vector<ChineseSourceWord>& source,
                       const std::map<char16_t, std::string>& strokes);

// Four bits a stroke (h 3, s 5, p 6, n 9, z 10), the first stroke lowest, at most sixteen strokes.
std::uint64_t StrokeValue(const std::string& letters);
