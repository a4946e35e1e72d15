/*
 * Measures candidate words against the typed keys and uses the result to sort, demote and count
 * them. The constructor turns the key sequence into two letter strings per key, and SpellingOf
 * walks a word along them. Rank, DemoteFarGuesses and HoldsTyped build on that walk, while
 * NeighbourLettersOf reads the same strings for a key form. The provider is held by reference and
 * must outlive the object; const calls may still write the table of small letters.
 */
#include "engine/western_search/typed_spelling.h"

#include <algorithm>

#include "engine/core/candidate_list.h"
#include "engine/western_search/candidate_makers.h"

namespace {

void AddLetter(std::string& letters, char letter) {
  if (letters.find(letter) == std::string::npos) letters.push_back(letter);
}

}  // namespace

TypedSpelling::TypedSpelling(SurfaceProvider& provider, KeyMap keyMap, int keyboardType,
                             const std::vector<KeyInput>& keys)
    : provider_(provider) {
  smallLetters_.fill(kNotLookedUp);
  for (const KeyInput key : keys) {
    KeyLetters letters{.own = {}, .all = std::string(keyMap.LettersOf(key))};
    if (keyboardType != kKeyboardFullQwerty) {
      // With own equal to all, SpellingOf finds a fitting letter in own first, so these layouts
      // never count a neighbour letter.
      letters.own = letters.all;
    } else if (!letters.all.empty()) {
      const char own = letters.all.front();
      letters.own.push_back(own);
      std::vector<char16_t> further;
      provider_.AppendKeyOutput(provider_.DecodeChar(static_cast<unsigned char>(own)), &further);
      for (const char16_t c : further) {
        // Kept in the one-byte small form that SmallLetter returns, or an accented letter in a
        // word would not match its key.
        AddLetter(letters.own, static_cast<char>(provider_.LowerCodedChar(provider_.EncodeChar(c)) & 0xFF));
      }
    }
    keys_.push_back(std::move(letters));
  }
}

TypedSpelling::Spelling TypedSpelling::SpellingOf(std::u16string_view word) const {
  Spelling spelling;
  std::size_t key = 0;
  for (const char16_t unit : word) {
    // Tested before keys_[key] is read. With no keys at all, a word of one letter or more already
    // counts as a completion.
    if (key == keys_.size()) {
      spelling.completes = true;
      break;
    }
    const char letter = SmallLetter(unit);
    const auto fits = [&](const std::string& letters) { return letters.find(letter) != std::string::npos; };
    // The own letters are tried first because all holds the key's own letter too; in the other
    // order a correct letter would count as a neighbour's.
    if (fits(keys_[key].own)) {
      ++key;
    } else if (fits(keys_[key].all)) {
      ++spelling.neighbourLetters;
      ++key;
    }
    // Any other character (an apostrophe the key form leaves out) stands for no key.
  }
  return spelling;
}

char TypedSpelling::SmallLetter(char16_t unit) const {
  if (unit > 0xFF) return static_cast<char>(provider_.LowerCodedChar(unit) & 0xFF);
  std::int16_t& small = smallLetters_[unit];
  // The mask leaves 0 to 255, so a stored result can't be mistaken for kNotLookedUp (-1).
  if (small == kNotLookedUp) small = static_cast<std::int16_t>(provider_.LowerCodedChar(unit) & 0xFF);
  return static_cast<char>(small);
}

int TypedSpelling::NeighbourLettersOf(std::string_view keyForm) const {
  int neighbours = 0;
  for (std::size_t i = 0; i < keyForm.size() && i < keys_.size(); ++i)
    neighbours += keys_[i].own.find(keyForm[i]) == std::string::npos ? 1 : 0;
  return neighbours;
}

bool TypedSpelling::IsSpelledExactly(std::u16string_view word) const {
  const Spelling spelling = SpellingOf(word);
  return spelling.neighbourLetters == 0 && !spelling.completes;
}

int TypedSpelling::RankDistance(const Candidate& candidate) const {
  // A lowest-level completion with one neighbour letter gets 1 + 1 + 1 = 3; a higher-level word
  // that fits the keys' own letters gets 0.
  const Spelling spelling = SpellingOf(candidate.word.View());
  // The lowest level holds the words the dictionary offers last: rare, abbreviated, offensive.
  return spelling.neighbourLetters + (spelling.completes ? 1 : 0) + (candidate.priority == 0 ? 1 : 0);
}

void TypedSpelling::Rank(std::vector<Candidate>& list, std::size_t from) const {
  if (from >= list.size()) return;
  // The order is sorted, not the candidates: each moves once, into its place.
  struct Ranked {
    int distance;
    std::size_t index;
  };
  std::vector<Ranked> order;
  order.reserve(list.size() - from);
  // Distances are worked out once here, so the comparator needn't walk both words at each
  // comparison.
  for (std::size_t i = from; i < list.size(); ++i) order.push_back({RankDistance(list[i]), i});
  std::stable_sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    const Candidate& first = list[a.index];
    const Candidate& second = list[b.index];
    const bool predictedA = first.kind == kKindNextWord;
    const bool predictedB = second.kind == kKindNextWord;
    if (predictedA != predictedB) return predictedA;
    // Two predictions compare as equal, and the stable sort then keeps them in their incoming
    // order.
    return !predictedA && CandidateByPriority(first, second);
  });
  // A word the keys spell exactly comes before its forms one letter longer ("frère", "frères"),
  // whatever their levels: the user typed that word, and the longer one is a letter away.
  for (std::size_t i = 0; i < order.size(); ++i) {
    // For the keys f, r, e, r, e, a lowest-level "frère" and a higher-level "frères" both have
    // distance 1, so the level puts "frères" first. The rotation lifts "frère" to place i and
    // shifts the entries between down by one, their order unchanged.
    const std::u16string_view longer = list[order[i].index].word.View();
    const auto exact = std::find_if(
        order.begin() + static_cast<std::ptrdiff_t>(i) + 1, order.end(), [&](const Ranked& entry) {
          const std::u16string_view word = list[entry.index].word.View();
          return word.size() + 1 == longer.size() && longer.starts_with(word) && IsSpelledExactly(word);
        });
    if (exact != order.end()) std::rotate(order.begin() + static_cast<std::ptrdiff_t>(i), exact, exact + 1);
  }
  std::vector<Candidate> ranked;
  ranked.reserve(order.size());
  // Goes through a second vector because writing straight into the list would overwrite candidates
  // that are still to be moved.
  for (const Ranked& entry : order) ranked.push_back(std::move(list[entry.index]));
  std::move(ranked.begin(), ranked.end(), list.begin() + static_cast<std::ptrdiff_t>(from));
}

void TypedSpelling::DemoteFarGuesses(std::vector<Candidate>& list) const {
  for (Candidate& candidate : list) {
    const Spelling spelling = SpellingOf(candidate.word.View());
    if (spelling.neighbourLetters > 1 || (spelling.neighbourLetters == 1 && spelling.completes))
      candidate.Demote();
  }
}

bool TypedSpelling::HoldsTyped(const std::vector<Candidate>& list, std::size_t count,
                               bool withCompletions) const {
  std::size_t typed = 0;
  for (const Candidate& candidate : list) {
    // Stops as soon as enough are found; a count of 0 is met even by an empty list.
    if (typed == count) break;
    if (candidate.priority == 0) continue;
    const Spelling spelling = SpellingOf(candidate.word.View());
    typed += spelling.neighbourLetters == 0 && (withCompletions || !spelling.completes) ? 1 : 0;
  }
  return typed >= count;
}
