#pragma once
// Word frequencies from the public lists the Chinese dictionaries are built from, in one form
// (ChineseSourceWord: word, toneless syllables when the list has them, count), so that every
// dictionary of characters can reuse them: a word list with pinyin and a frequency (a JSON object
// {"word": ["pīn yīn", frequency]}), and counts without readings ("word<TAB>count" lines).

#include <string>
#include <string_view>
#include <vector>

#include "tools/chsbuild/reading_source.h"

// Marked pinyin to the toneless letters the tables use: tone marks dropped, ü as v, lower case.
std::string TonelessPinyin(std::string_view marked);

// Throws std::runtime_error when the text is not such a JSON object.
std::vector<ChineseSourceWord> ParsePinyinWordList(std::string_view json);

// Lines "word<TAB>count"; lines without a count are skipped.
std::vector<ChineseSourceWord> ParseWordCounts(std::string_view text);
