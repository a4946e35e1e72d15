#pragma once
// Next-word links from a text corpus: within each phrase (a run of known words between
// punctuation), every word followed by one word gives a pair and by two words a triple. A word's
// continuation block then lists its triples ("w1 w2", predicting w2 after w1) before its pairs
// ("w1"), most frequent first, each with a priority from its count. The corpus also tells how
// often each spelling of a word is written ("can't" against "cant").

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tools/dictbuild/source_word.h"
#include "tools/dictbuild/word_text.h"

struct NextWordOptions {
  int minimumCount = 1;  // measured on held-out text, even a link seen once helps more than it misleads
  std::size_t pairsPerWord = 12;
  std::size_t triplesPerWord = 24;
};

// Priority of a link by how often the corpus shows it: the candidates it makes rank among
// ordinary words of levels 3..6.
int PriorityOfCount(int count);

class NextWordLinks {
 public:
  using KeyOf = std::function<std::optional<std::string>(std::string_view word)>;

  explicit NextWordLinks(NextWordOptions options) : options_(options) {}

  // The corpus in UTF-8, its words in the coding's letters; keyOf gives a known word's key and
  // nothing for any other word.
  void AddCorpus(std::string_view utf8, const DictionaryCoding& coding, const KeyOf& keyOf);

  // displayOf: what a key shows, as the context words and the prediction are written.
  std::vector<TaggedString> ContinuationsOf(
      const std::string& key, const std::function<std::string(const std::string&)>& displayOf) const;

  // A pair or triple of keys (oldest first) seen `count` times in another text. Such links fill
  // the places the corpus leaves free, after its own and at the lowest priority: the corpus is
  // the text the dictionary is made for.
  void AddCounted(const std::vector<std::string>& keys, int count);

  std::size_t WordsRead() const { return wordsRead_; }
  // How often the corpus writes this spelling, lower-cased ("i'm").
  int TimesWritten(const std::string& lowerSpelling) const;

 private:
  void AddPhrase(const std::vector<std::string>& keys);

  NextWordOptions options_;
  std::map<std::string, std::map<std::string, int>> pairs_;
  std::map<std::string, std::map<std::pair<std::string, std::string>, int>> triples_;
  std::map<std::string, std::map<std::string, int>> countedPairs_;
  std::map<std::string, std::map<std::pair<std::string, std::string>, int>> countedTriples_;
  std::map<std::string, int> spellings_;
  std::size_t wordsRead_ = 0;
};
