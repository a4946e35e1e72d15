#pragma once
// The words of one language gathered from its lists: each key form with the spellings it stands
// for and a frequency score, and the builder's written policy from frequency to level.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/dictbuild/word_text.h"

inline constexpr std::size_t kUnranked = static_cast<std::size_t>(-1);

struct VocabularyWord {
  double score = 0;                 // an estimated count; 0 when no list counts the word
  std::size_t rank = kUnranked;     // position in the ranked list
  std::set<std::string> spellings;  // as the spelling list writes them (dictionary text)
  bool spellingFixed = false;       // a one-letter word: its given spelling replaces the lists'
  bool offensive = false;           // offered only after every other word of its keys
};

// The ending a contraction's apostrophe splits off ("t", "ll", "re") is at most this long.
inline constexpr std::size_t kMaxContractionEnding = 2;

// Offensive words, abbreviations ("Th", "Fe") and codes written only in capitals ("CO", "PM")
// come after every other word of their keys.
inline constexpr int kLowestLevel = 0;
// A word this short written only with a capital first letter ("Th", "Fe", "Mr") abbreviates.
inline constexpr std::size_t kMaxAbbreviationLetters = 2;

// Level by the word's place among all words ordered by score: frequent words come first, and
// words no list counts get level 0, so the keys find them only when nothing better fits. Levels
// 1 and 2 are left to learning and to the user's marks.
struct LevelStep {
  std::size_t below;  // places 0..below-1 (of those not taken by an earlier step)
  int level;
};
inline constexpr LevelStep kLevelSteps[] = {{200, 7}, {1000, 6}, {3000, 5}, {12000, 4}};
inline constexpr int kCountedLevel = 3;  // counted, but beyond the steps
inline constexpr int kUncountedLevel = 0;
// A word the corpus writes less often than this keeps no count from it.
inline constexpr int kMinCorpusCount = 2;
int LevelOfPlace(std::size_t place, bool counted);

class Vocabulary {
 public:
  struct Options {
    std::set<std::string> oneLetterWords;  // the only words of one letter, as displayed ("a", "I")
    // Elided words, whose ranked entries lost their apostrophe ("dell" for "dell'", "l" for "l'"):
    // the key shows the word as given, one letter or not.
    std::set<std::string> elidedWords;
    // A spelling "X's" is a contraction worth keeping ("it's", "that's") only when X is among this
    // many most frequent words; elsewhere it is a possessive, which typing finds anyway.
    std::size_t cliticStemRank = 150;
    DictionaryCoding coding = DictionaryCoding::Latin1();
  };

  explicit Vocabulary(Options options);

  // The most frequent word first. Returns the words taken.
  std::size_t AddRanked(const std::vector<std::string>& words);
  // Spellings of the language; a spelling list brings words beyond the ranked ones, at most
  // newWordLimit of them, the shortest first: without counts, length is the best sign of how
  // common a word is.
  std::size_t AddSpellings(const std::vector<std::string>& words, std::size_t newWordLimit = kUnranked);
  // Counts of known words; the ranked words without one get a count from their rank.
  std::size_t AddCounts(const std::vector<std::pair<std::string, double>>& counts);

  // Elisions of the ranked list ("c'est", "qu'il"): an elided word the language has, then a word
  // a spelling list knows. Each becomes a spelling of its key, its elided part small, even where
  // no spelling list holds it; no other elided form is made. Returns the spellings added.
  std::size_t AddRankedElisions();
  // Words no list counts take a count from how often the corpus writes them, fitted to the words
  // both know: a word the ranked list leaves out ("très") is still common. Returns the words
  // counted so.
  std::size_t AddCorpusCounts(const std::function<int(const std::string& lowerSpelling)>& timesWritten);
  // Contractions the lists split at their apostrophe ("don" + "t" for "don't"): each spelling
  // list contraction takes over the share of its stem's count that the corpus writes as the
  // contraction, and its ending ("ll", "re") loses what it gave. Returns the contractions joined.
  std::size_t JoinSplitForms(const std::function<int(const std::string& lowerSpelling)>& timesWritten);
  // Drops the words no spelling list knows (fragments, abbreviations, typing slips of the ranked
  // lists); the given words stay. Returns the words dropped.
  std::size_t DropUnspelled();
  // Words of more than one script, which the image must never hold.
  std::vector<std::string> MixedScriptWords() const;
  // Marks the listed words (as displayed, UTF-8) offensive. Returns the words marked.
  std::size_t MarkOffensive(const std::vector<std::string>& words);

  const DictionaryCoding& Coding() const { return options_.coding; }
  bool Contains(std::string_view key) const { return words_.contains(std::string(key)); }
  const std::map<std::string, VocabularyWord>& Words() const { return words_; }

  // The spellings offered in the key's place, the most often written first (the key itself
  // first among equals); empty when the key itself is the only spelling.
  std::vector<std::string> FormsOf(
      const std::string& key, const std::function<int(const std::string& lowerSpelling)>& timesWritten) const;
  // Every key's level by the policy above.
  std::map<std::string, int> Levels() const;

 private:
  bool IsAbbreviation(const VocabularyWord& word) const;
  // A spelling every letter of which is a capital, of two letters or more ("CO", "PM").
  bool IsAllCapitals(std::string_view spelling) const;
  // "qu'il": an elided word of the language ("qu'"), then more letters.
  bool IsElided(std::string_view spelling) const;
  // How often the corpus writes the key in any of its spellings.
  double TimesWrittenAlone(const std::string& key,
                           const std::function<int(const std::string& lowerSpelling)>& timesWritten) const;
  // The word's key when the lists' word may become a dictionary word.
  std::optional<std::string> Admit(std::string_view display) const;
  std::optional<std::string> AdmitText(std::string_view text) const;  // text in dictionary coding

  Options options_;
  std::set<std::string> givenKeys_;    // of the one-letter and the elided words
  std::set<std::string> elidedTexts_;  // the elided words, small, in dictionary text
  std::map<std::string, VocabularyWord> words_;
  std::map<std::string, std::set<std::string>> rankedSpellings_;
};
