#pragma once
// The probe's Chinese commands: typing pinyin key by key with the whole-sentence option on and
// printing what the engine offers, and scoring the engine's conversions of a test set, with the
// whole-sentence option on and off (tap-first).
//
//   skarlund-probe --surface chinese convert PINYIN...
//   skarlund-probe --surface chinese pinyin-test FILE

#include <ostream>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "tools/probe/letter_tables.h"

// The engine's option bit that offers the whole sentence first.
inline constexpr unsigned kWholeSentenceOption = 1u << 4;

struct LineConversion {
  std::u16string text;
  std::vector<double> msPerKey;  // each typed key's query
};

// Types the letters one key at a time as the keyboard queries the engine, then takes the first
// candidate, as a tap or SPACE does, until every key is taken: each choice takes the keys its
// reading spells, and the keys left are queried again with the text chosen before them.
LineConversion ConvertLine(const std::string& pinyin, LanguageEngine& engine, const LetterLayout& layout);

void ConvertPinyin(const std::vector<std::string>& pinyin, LanguageEngine& engine, const LetterLayout& layout,
                   std::size_t visible, std::ostream& out);

// Scores the test set with the whole-sentence option on, then off (the first candidate taken until
// the line is typed). Returns the exit code: 1 when the file can't be read.
int RunPinyinTest(const std::string& path, LanguageEngine& engine, const LetterLayout& layout,
                  std::ostream& out, std::ostream& err);
