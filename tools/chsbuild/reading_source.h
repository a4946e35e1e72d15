#pragma once
// The readable inputs of a Chinese dictionary: words with their pinyin and a weight, one a line
// ("word<TAB>syllables separated by spaces<TAB>weight"), and stroke orders ("character<TAB>h s p n
// z letters"). Header blocks ("..." ends a YAML header) and '#' comments are skipped.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ChineseSourceWord {
  std::u16string word;
  std::vector<std::string> syllables;
  double weight = 0;
  // A character outside the surface's common set: kept for the rare-character option only.
  bool rare = false;
};

std::vector<ChineseSourceWord> ParseReadingTable(std::string_view text);

enum class StrokeVariant {
  kFirst,  // the first order given for a character (the Traditional glyphs of the stroke table)
  kLast,   // the last one (the table's Simplified glyphs come after the Traditional ones)
};
std::map<char16_t, std::string> ParseStrokeTable(std::string_view text, StrokeVariant variant);
