/*
 * Ranks candidates that fit the keys as typed before those that need a neighbouring key's letter.
 * ExactLetters reduces each key to one letter, and PutExactReadingsFirst counts where each reading
 * departs from those letters and reorders by that count. An empty string between them means there
 * is nothing to correct and leaves the order alone.
 */
#include "engine/chinese_engine/exact_keys.h"

#include <algorithm>
#include <map>

#include "engine/core/key_map.h"

std::string ExactLetters(const std::vector<KeyInput>& keys, LetterTable letters, int keyboardType) {
  // On other keyboards a key has several letters by design, such as "def", so more than one letter
  // would not mean neighbours.
  if (keyboardType != kKeyboardFullQwerty) return {};
  KeyMap map(letters, keyboardType);
  std::string exact;
  bool neighbours = false;
  for (const KeyInput key : keys) {
    std::string_view own = map.LettersOf(key);
    // Relies on the table naming the key's own letter first: "nbm" gives n.
    const auto letter = std::find_if(own.begin(), own.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    neighbours = neighbours || own.size() > 1;
    // The zero character holds the place of a key without a letter, so later letters stay aligned
    // with their keys.
    exact.push_back(letter == own.end() ? '\0' : *letter);
  }
  return neighbours ? exact : std::string();
}

namespace {

struct ReadingFit {
  std::size_t keys;  // the keys the reading takes, one letter each
  int substitutions;
};

ReadingFit FitOf(const Candidate& candidate, std::string_view exact) {
  const std::u16string& reading = candidate.reading;
  // Compares only the length both share. For the keys "nihap", the reading "NiHao" takes five keys
  // with one substitution, and "Ni" takes two with none.
  ReadingFit fit{std::min(reading.size(), exact.size()), 0};
  for (std::size_t i = 0; i < fit.keys; ++i) {
    char16_t letter = reading[i];
    if (letter >= u'A' && letter <= u'Z') letter = static_cast<char16_t>(letter - u'A' + u'a');
    if (letter != static_cast<unsigned char>(exact[i])) ++fit.substitutions;
  }
  return fit;
}

}  // namespace

void PutExactReadingsFirst(std::vector<Candidate>& candidates, std::string_view exactLetters) {
  if (exactLetters.empty()) return;
  // The places of each group of candidates that take the same number of keys.
  std::map<std::size_t, std::vector<std::size_t>> places;
  std::vector<int> substitutions(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const ReadingFit fit = FitOf(candidates[i], exactLetters);
    places[fit.keys].push_back(i);
    substitutions[i] = fit.substitutions;
  }
  std::vector<Candidate> ordered(candidates.size());
  for (auto& [keys, group] : places) {
    // Candidates trade places only within their group. With key counts 5, 2, 5 and substitutions
    // 1, 0, 0, the first and third swap while the second stays put.
    std::vector<std::size_t> byFit = group;
    std::stable_sort(byFit.begin(), byFit.end(),
                     [&](std::size_t a, std::size_t b) { return substitutions[a] < substitutions[b]; });
    for (std::size_t j = 0; j < group.size(); ++j) ordered[group[j]] = std::move(candidates[byFit[j]]);
  }
  candidates = std::move(ordered);
}
