#pragma once
// Which characters belong to the script of a Chinese surface, and the standard readings of each
// character, from Unihan's fields: the 8,105 standard characters with their readings (kTGHZ2013),
// GB 2312 (kGB0), Big5 (kBigFive), the variant links (kSimplifiedVariant, kTraditionalVariant) and
// the dictionary readings (kXHC1983, kMandarin) of the rest.

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

enum class ChineseScript { kSimplified, kTraditional };

struct ScriptSets {
  // Characters that are offered at the level their frequency gives them.
  std::unordered_set<char16_t> common;
  // Forms of the other script (a Traditional character where the Simplified one is written, or
  // the reverse): never offered.
  std::unordered_set<char16_t> otherScript;
  // Toneless readings by character; a character without any is taken as the tables read it.
  std::unordered_map<char16_t, std::vector<std::string>> readings;

  bool IsOtherScript(char16_t c) const { return otherScript.contains(c); }
  bool IsCommon(char16_t c) const { return common.contains(c); }
  bool AllCommon(std::u16string_view word) const {
    return std::all_of(word.begin(), word.end(), [&](char16_t c) { return IsCommon(c); });
  }
  // True when the character has no known readings or this is one of them.
  bool ReadsAs(char16_t c, const std::string& syllable) const;
};

// The three Unihan files as text: Unihan_Readings.txt, Unihan_Variants.txt, Unihan_OtherMappings.txt.
ScriptSets ParseUnihanSets(std::string_view readings, std::string_view variants, std::string_view mappings,
                           ChineseScript script);
