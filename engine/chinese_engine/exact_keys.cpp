/*
 * Ranks candidates by how far their readings depart from the keys as typed. ExactLetters builds a
 * string with one place for each key, and PutExactReadingsFirst compares every reading with it,
 * place by place, and regroups the list by the number of letters changed. An empty string switches
 * the regrouping off and leaves the list untouched.
 */
#include "engine/chinese_engine/exact_keys.h"

#include <algorithm>

#include "engine/chinese/sentence_lattice.h"
#include "engine/core/key_map.h"

std::string ExactLetters(const std::vector<KeyInput>& keys, LetterTable letters, int keyboardType) {
  if (keyboardType != kKeyboardFullQwerty) return {};
  KeyMap map(letters, keyboardType);
  std::string exact;
  bool neighbours = false;
  for (const KeyInput key : keys) {
    std::string_view own = map.LettersOf(key);
    const auto letter = std::find_if(own.begin(), own.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    neighbours = neighbours || own.size() > 1;
    // A key without a letter still takes a place, so that exact[i] stays the letter of key i; the
    // zero there counts as changed against any letter of a reading.
    exact.push_back(letter == own.end() ? '\0' : *letter);
  }
  return neighbours ? exact : std::string();
}

namespace {

// The typed letters the reading changes, over the keys it takes (a completion's further letters
// were not typed).
int ChangedLetters(const Candidate& candidate, std::string_view exact) {
  const std::u16string& reading = candidate.reading;
  // Keys past the end of the reading are not counted: for the keys nihap, NiHao changes one letter
  // and Ni none.
  const std::size_t keys = std::min(reading.size(), exact.size());
  int changed = 0;
  for (std::size_t i = 0; i < keys; ++i) {
    char16_t letter = reading[i];
    if (letter >= u'A' && letter <= u'Z') letter = static_cast<char16_t>(letter - u'A' + u'a');
    if (letter != static_cast<unsigned char>(exact[i])) ++changed;
  }
  return changed;
}

}  // namespace

void PutExactReadingsFirst(std::vector<Candidate>& candidates, std::string_view exactLetters) {
  if (exactLetters.empty()) return;
  std::vector<std::pair<int, Candidate>> ranked;
  ranked.reserve(candidates.size());
  for (Candidate& candidate : candidates) {
    const int changed = ChangedLetters(candidate, exactLetters);
    if (changed <= SentenceLattice::kMaxChangedLetters) ranked.emplace_back(changed, std::move(candidate));
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  candidates.clear();
  for (auto& [changed, candidate] : ranked) candidates.push_back(std::move(candidate));
}
