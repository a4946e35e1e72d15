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
  for (const KeyInput key : keys) {
    KeyLetters letters{.own = {}, .all = std::string(keyMap.LettersOf(key))};
    if (keyboardType != kKeyboardFullQwerty) {
      letters.own = letters.all;
    } else if (!letters.all.empty()) {
      const char own = letters.all.front();
      letters.own.push_back(own);
      std::vector<char16_t> further;
      provider_.AppendKeyOutput(provider_.DecodeChar(static_cast<unsigned char>(own)), &further);
      for (const char16_t c : further) {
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
    const char letter = static_cast<char>(provider_.LowerCodedChar(unit) & 0xFF);
    if (key == keys_.size()) {
      spelling.completes = true;
      break;
    }
    if (keys_[key].own.find(letter) != std::string::npos) {
      ++key;
    } else if (keys_[key].all.find(letter) != std::string::npos) {
      ++spelling.neighbourLetters;
      ++key;
    }
    // Any other character (an apostrophe the key form leaves out) stands for no key.
  }
  return spelling;
}

int TypedSpelling::RankDistance(const Candidate& candidate) const {
  const Spelling spelling = SpellingOf(candidate.word.View());
  // The lowest level holds the words the dictionary offers last: rare, abbreviated, offensive.
  return spelling.neighbourLetters + (spelling.completes ? 1 : 0) + (candidate.priority == 0 ? 1 : 0);
}

void TypedSpelling::Rank(std::vector<Candidate>& list, std::size_t from) const {
  struct Ranked {
    int distance;
    Candidate candidate;
  };
  std::vector<Ranked> ranked;
  ranked.reserve(list.size() - std::min(from, list.size()));
  for (std::size_t i = from; i < list.size(); ++i) {
    ranked.push_back({RankDistance(list[i]), std::move(list[i])});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    const bool predictedA = a.candidate.kind == kKindNextWord;
    const bool predictedB = b.candidate.kind == kKindNextWord;
    if (predictedA != predictedB) return predictedA;
    return !predictedA && CandidateByPriority(a.candidate, b.candidate);
  });
  for (std::size_t i = 0; i < ranked.size(); ++i) list[from + i] = std::move(ranked[i].candidate);
}

std::size_t TypedSpelling::CountTyped(const std::vector<Candidate>& list, bool withCompletions) const {
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [&](const Candidate& candidate) {
    const Spelling spelling = SpellingOf(candidate.word.View());
    return spelling.neighbourLetters == 0 && (withCompletions || !spelling.completes) &&
           candidate.priority != 0;
  }));
}
