#pragma once
// The probe's Chinese commands: typing pinyin key by key with the whole-sentence option on and
// printing what the engine offers, and scoring the engine's conversions of a test set.
//
//   skarlund-probe --surface chinese convert PINYIN...
//   skarlund-probe --surface chinese pinyin-test FILE

#include <ostream>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "tools/probe/letter_tables.h"

void ConvertPinyin(const std::vector<std::string>& pinyin, LanguageEngine& engine, const LetterLayout& layout,
                   std::size_t visible, std::ostream& out);

// Returns the exit code: 1 when the file can't be read.
int RunPinyinTest(const std::string& path, LanguageEngine& engine, const LetterLayout& layout,
                  std::ostream& out, std::ostream& err);
