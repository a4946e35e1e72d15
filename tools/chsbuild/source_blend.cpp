#include "tools/chsbuild/source_blend.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// A single character keeps a reading its lists give at least this share of its uses; a longer word
// one that has at least this part of its commonest reading's share.
constexpr double kMinCharacterReadingShare = 0.02;
constexpr double kMinWordReadingPart = 0.25;
// A word of several characters needs this weight (a share of a billion uses) to be kept: the
// lists hold many rare or mis-segmented strings, and the sentence joins spans into the fewest
// words, so one rare word beats the common words it covers.
// Longer words need more: they always count in a sentence, unless lists of two origins hold them:
// a string one segmentation mis-cut is seldom cut so by another (洗手间, 星期天).
constexpr double LeastWordWeight(std::size_t length, bool confirmed) {
  return length == 2 ? 1000 : confirmed ? 2000 : 10000;
}

// Shares are tiny; the image's levels only need their order, the tables' dumps readable numbers.
constexpr double kWeightScale = 1e9;

using Reading = std::vector<std::string>;

struct WordSums {
  double frequency = 0;   // the sum over the lists of the word's share of each list, times its weight
  double listWeight = 0;  // the sum of the weights of the lists that hold it
  unsigned origins = 0;   // a bit for each origin of those lists
  std::map<Reading, double> readingShares;  // summed over the reading lists
  int readingLists = 0;

  void Add(double share, const SourceList& list) {
    frequency += share * list.weight;
    listWeight += list.weight;
    origins |= 1u << list.origin;
  }
  bool Confirmed() const { return (origins & (origins - 1)) != 0; }
};

void AddList(const SourceList& source, std::unordered_map<std::u16string, WordSums>& sums,
             BlendReport& report) {
  const std::vector<ChineseSourceWord>& list = source.words;
  double total = 0;
  std::unordered_map<std::u16string, std::map<Reading, double>> byWord;
  std::unordered_map<std::u16string, double> countOnly;
  for (const ChineseSourceWord& entry : list) {
    if (entry.weight <= 0 || entry.word.empty()) {
      ++report.weightless;
      continue;
    }
    total += entry.weight;
    if (entry.syllables.empty()) {
      countOnly[entry.word] += entry.weight;
    } else {
      byWord[entry.word][entry.syllables] += entry.weight;
    }
  }
  if (total <= 0) return;
  for (const auto& [word, readings] : byWord) {
    double wordTotal = 0;
    for (const auto& [reading, weight] : readings) wordTotal += weight;
    WordSums& word_sums = sums[word];
    word_sums.Add((wordTotal + countOnly[word]) / total, source);
    ++word_sums.readingLists;
    for (const auto& [reading, weight] : readings) word_sums.readingShares[reading] += weight / wordTotal;
    countOnly.erase(word);
  }
  for (const auto& [word, weight] : countOnly) {
    sums[word].Add(weight / total, source);
  }
}

// A word no list reads is read by its characters when each has one reading only.
bool ReadByCharacters(const std::u16string& word, const ScriptSets* script, Reading& reading) {
  if (!script) return false;
  for (const char16_t c : word) {
    const auto found = script->readings.find(c);
    if (found == script->readings.end() || found->second.size() != 1) return false;
    reading.push_back(found->second.front());
  }
  return true;
}

bool CharactersReadAs(const std::u16string& word, const Reading& reading, const ScriptSets* script) {
  if (!script) return true;
  for (std::size_t i = 0; i < word.size() && i < reading.size(); ++i) {
    if (!script->ReadsAs(word[i], reading[i])) return false;
  }
  return true;
}

// The readings of a word its lists and its characters agree on: the strong ones, those its
// characters can have first, the commonest when none fits.
std::vector<std::pair<Reading, double>> KeptReadings(const std::u16string& word, const WordSums& sums,
                                                     const ScriptSets* script, BlendReport& report) {
  std::vector<std::pair<Reading, double>> ranked;
  for (const auto& [reading, share] : sums.readingShares)
    ranked.emplace_back(reading, share / sums.readingLists);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  const double best = ranked.front().second;
  const double floor = word.size() == 1 ? kMinCharacterReadingShare : best * kMinWordReadingPart;
  std::vector<std::pair<Reading, double>> kept;
  for (const auto& candidate : ranked) {
    if (candidate.second >= floor && CharactersReadAs(word, candidate.first, script))
      kept.push_back(candidate);
  }
  if (kept.empty() && word.size() > 1) kept.push_back(ranked.front());
  report.minorReadings += ranked.size() - kept.size();
  return kept;
}

}  // namespace

std::vector<ChineseSourceWord> BlendSources(const std::vector<SourceList>& lists, const ScriptSets* script,
                                            BlendReport& report) {
  std::unordered_map<std::u16string, WordSums> sums;
  for (const auto& list : lists) AddList(list, sums, report);
  std::vector<ChineseSourceWord> blended;
  for (auto& [word, wordSums] : sums) {
    if (script &&
        std::any_of(word.begin(), word.end(), [&](char16_t c) { return script->IsOtherScript(c); })) {
      ++report.otherScript;
      continue;
    }
    const bool rare = script && !script->AllCommon(word);
    if (rare && word.size() > 1) {
      ++report.rareWords;
      continue;
    }
    const double frequency = wordSums.frequency / wordSums.listWeight * kWeightScale;
    if (word.size() > 1 && frequency < LeastWordWeight(word.size(), wordSums.Confirmed())) {
      ++report.uncommonWords;
      continue;
    }
    if (wordSums.readingShares.empty()) {
      Reading reading;
      if (!ReadByCharacters(word, script, reading)) {
        ++report.unreadable;
        continue;
      }
      blended.push_back({word, std::move(reading), frequency, rare});
      continue;
    }
    for (auto& [reading, share] : KeptReadings(word, wordSums, script, report))
      blended.push_back({word, reading, frequency * share, rare});
  }
  // The hash map's order is no order: the builder's ties fall to the source order.
  std::sort(blended.begin(), blended.end(), [](const ChineseSourceWord& a, const ChineseSourceWord& b) {
    return a.word != b.word ? a.word < b.word : a.syllables < b.syllables;
  });
  return blended;
}
