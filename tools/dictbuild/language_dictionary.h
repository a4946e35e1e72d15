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
  std::vector<std::filesystem::path> extraCorpora;  // more running text, none of it held out
  // Counted word pairs and triples of another text: lines "count TAB word TAB word [TAB word]",
  // the words small, oldest first.
  std::optional<std::filesystem::path> ngrams;
  // The share of the corpus, from its end, kept out of the links to measure them on.
  double corpusHeldOut = 0;
  std::set<std::string> oneLetterWords;
  std::set<std::string> elidedWords;
  // Words (UTF-8, one a line) offered only after every other word of their keys.
  std::optional<std::filesystem::path> offensive;
};

struct LanguageDictionary {
  std::vector<SourceWord> words;  // in key order
  std::size_t rankedRead = 0;
  std::size_t countsRead = 0;
  std::size_t spellingsRead = 0;  // of the spelling list and the word forms
  std::size_t corpusWordsRead = 0;
  std::size_t ngramsRead = 0;  // of the counted pairs and triples, those of known words
  std::size_t wordsWithForms = 0;
  std::size_t wordsWithVariants = 0;
  std::size_t nextWordLinks = 0;
  // The checks that keep every word a word of the language.
  std::size_t unspelledDropped = 0;  // known to no spelling list
  std::size_t contractionsJoined = 0;
  std::size_t elisionsAdded = 0;  // ranked elisions no spelling list holds ("c'est")
  std::size_t corpusCounted = 0;  // words only the corpus counts
  std::size_t offensiveLowered = 0;
  std::size_t apostropheKeys = 0;  // contractions also reached by typing their apostrophe
  std::string heldOutText;         // the corpus text the dictionary never saw (UTF-8)
};

LanguageDictionary MakeLanguageDictionary(const LanguageInputs& inputs);
