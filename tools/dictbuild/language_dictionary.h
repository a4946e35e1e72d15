#pragma once
// A language's dictionary made from public lists: a ranked word list (most frequent first), and
// optionally word counts, a spelling list (more words, their casing and apostrophes), variant
// rules and a corpus for next-word links. Every input named must exist and be readable.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/dictbuild/input_files.h"
#include "tools/dictbuild/source_word.h"
#include "tools/dictbuild/vocabulary.h"

struct LanguageInputs {
  std::filesystem::path ranked;
  std::optional<std::filesystem::path> counts;
  std::optional<std::filesystem::path> spelling;
  TextEncoding spellingEncoding = TextEncoding::kUtf8;
  bool spellingIsHunspell = false;        // a hunspell .dic: its stems are the spellings
  std::size_t spellingLimit = kUnranked;  // at most this many words that only the spelling list knows
  // Word forms beyond the spelling list (a hunspell expansion), at most formsLimit new words.
  std::optional<std::filesystem::path> forms;
  std::size_t formsLimit = kUnranked;
  // The language's "surface.data": its character map is the dictionary coding (Latin-1 without).
  std::optional<std::filesystem::path> surface;
  std::optional<std::filesystem::path> variantRules;
  std::optional<std::filesystem::path> corpus;
  std::set<std::string> oneLetterWords;
  std::set<std::string> elidedWords;
};

struct LanguageDictionary {
  std::vector<SourceWord> words;  // in key order
  std::size_t rankedRead = 0;
  std::size_t countsRead = 0;
  std::size_t spellingsRead = 0;  // of the spelling list and the word forms
  std::size_t corpusWordsRead = 0;
  std::size_t wordsWithForms = 0;
  std::size_t wordsWithVariants = 0;
  std::size_t nextWordLinks = 0;
};

LanguageDictionary MakeLanguageDictionary(const LanguageInputs& inputs);
