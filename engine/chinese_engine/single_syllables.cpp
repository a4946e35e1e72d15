/*
 * Moves two-character words behind single characters spelled with the same letters. Readings are
 * compared in lower case, while their capitals tell how many syllables they have. The new places
 * are worked out first against the unchanged list, and the candidates are moved only at the end.
 */
#include "engine/chinese_engine/single_syllables.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

// A word this many levels above a character of the same letters stays before it.
constexpr int kMuchCommoner = 2;

std::size_t Capitals(const std::u16string& reading) {
  return static_cast<std::size_t>(
      std::count_if(reading.begin(), reading.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; }));
}

std::u16string Lowered(std::u16string reading) {
  for (char16_t& c : reading) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return reading;
}

// Each syllable of a reading starts with a capital, so XiAn counts two and Xian one, though both
// lower to xian.
bool SpellsSyllables(const Candidate& candidate, std::size_t syllables) {
  return candidate.word.Length() == syllables && Capitals(candidate.reading) == syllables &&
         !candidate.reading.empty() && candidate.reading[0] >= u'A' && candidate.reading[0] <= u'Z';
}

}  // namespace

void PutSingleSyllablesFirst(std::vector<Candidate>& candidates) {
  const std::size_t count = candidates.size();
  // Twice each place, so a moved word can stand just behind the place it goes after.
  std::vector<std::size_t> places(count);
  for (std::size_t i = 0; i < count; ++i) places[i] = 2 * i;
  bool moved = false;
  for (std::size_t i = 0; i < count; ++i) {
    const Candidate& word = candidates[i];
    if (!SpellsSyllables(word, 2)) continue;
    const std::u16string letters = Lowered(word.reading);
    // Searching from the back finds the last character that qualifies, so the word lands behind
    // all of them. A word of level 5 yields to a character of level 4 (4 + 2 > 5) but not to one
    // of level 3.
    for (std::size_t j = count; j-- > i + 1;) {
      const Candidate& single = candidates[j];
      if (SpellsSyllables(single, 1) && single.priority + kMuchCommoner > word.priority &&
          Lowered(single.reading) == letters) {
        // The odd number falls between two even places: a word at 0 whose last match is at 2 gets
        // 5, after 4 and before 6. Words sent behind the same character tie, and the stable sort
        // keeps their order.
        places[i] = 2 * j + 1;
        moved = true;
        break;
      }
    }
  }
  if (!moved) return;
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return places[a] < places[b]; });
  std::vector<Candidate> ordered;
  ordered.reserve(count);
  for (const std::size_t i : order) ordered.push_back(std::move(candidates[i]));
  candidates = std::move(ordered);
}
