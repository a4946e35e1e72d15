#pragma once
// Chinese words keyed by input codes, as the dictionary source of a Western-format image that
// holds its words in UTF-8: wubi codes of up to four letters, or the strokes of the characters
// (1..5 for h s p n z, each character's strokes after the other's). A code's words are offered in
// the order of their counts; its level is that of its most frequent word.

#include <map>
#include <string>
#include <vector>

#include "tools/chsbuild/reading_source.h"
#include "tools/chsbuild/script_sets.h"
#include "tools/dictbuild/source_word.h"

struct CodedWord {
  std::u16string word;
  std::string code;
};

// How often each word occurs: the weights of its rows summed over its readings.
std::map<std::u16string, double> WordCounts(const std::vector<ChineseSourceWord>& readings);

// The rows of a wubi table ("word<TAB>code<TAB>weight") whose code has one to four letters.
std::vector<CodedWord> WubiCodes(const std::vector<ChineseSourceWord>& table);

// Each counted character under its strokes, and the `maxWords` most counted words of two or more
// characters under their characters' strokes, where every character has an order and the whole
// fits a word of the image.
std::vector<CodedWord> StrokeCodes(const std::map<char16_t, std::string>& strokes,
                                   const std::map<std::u16string, double>& counts, std::size_t maxWords);

struct CodeDictionary {
  std::vector<SourceWord> words;
  std::size_t wordsLeftOut = 0;  // beyond a code's forms, or not representable
  std::size_t outsideScriptLeftOut = 0;
};
// With script, a word with a character outside the script's sets (a Traditional or variant form
// in a Simplified dictionary) is left out.
CodeDictionary MakeCodeDictionary(const std::vector<CodedWord>& coded,
                                  const std::map<std::u16string, double>& counts,
                                  const ScriptSets* script = nullptr);

// The forms of the source that hold a character outside the script's sets.
std::size_t OutsideScriptForms(const std::vector<SourceWord>& words, const ScriptSets& script);
