// The ranked candidate list of a key sequence, assembled from the Western searches, and the
// next-word predictions after a commit.
#include <algorithm>
#include <optional>

#include "engine/api/word_limits.h"
#include "engine/core/candidate_list.h"
#include "engine/western_engine/completion_passes.h"
#include "engine/western_engine/western_engine.h"
#include "engine/western_search/candidate_steps.h"
#include "engine/western_search/compound_search.h"
#include "engine/western_search/folded_context.h"
#include "engine/western_search/next_word.h"
#include "engine/western_search/prefix_word_search.h"
#include "engine/western_search/search_context.h"
#include "engine/western_search/typed_spelling.h"

namespace {

// A list holding this many words the keys spell with their own letters needs no longer words.
constexpr std::size_t kEnoughCandidates = 6;
// Longer words are searched below the typed letters with at most this many neighbouring letters.
constexpr int kMaxSlipsInCompletions = 1;
// The longest list the extend pass may leave.
constexpr std::size_t kMaxCandidates = 20;
// A list this short also offers two-word compounds.
constexpr std::size_t kMaxListForCompounds = 3;
// Short words of low level from another language would crowd the list; the others arrive two
// levels lower.
constexpr std::size_t kMaxShortPeerUnits = 4;
constexpr std::uint8_t kLeastShortPeerPriority = 3;
constexpr std::uint8_t kPeerPriorityDrop = 2;

using Iterator = std::vector<Candidate>::iterator;

Iterator At(std::vector<Candidate>& list, std::size_t position) {
  return list.begin() + static_cast<std::ptrdiff_t>(position);
}

// The recent-word and frontier steps that open every pass: the exact predictions, then the exact
// words.
void OpenPass(SearchContext& context, RecentWords* recent, std::vector<Candidate>& list) {
  context.RecentPass(recent);
  context.BuildFrontier();
  context.AddRecentExact(list);
}

}  // namespace

std::vector<Candidate>* WesternEngine::GetCandidates(
    const std::vector<KeyInput>& keys, const std::vector<KeyInput>& strokes, bool capsLock, bool secondPass,
    int keyboardType, LetterTable letters, LetterTable secondLetters, RecentWords* recent, bool composing,
    bool mixedLanguage, int chosenSpellingKeys, std::u16string* /*sentenceReading*/) {
  FoldedRecentWords folded(recent, provider_);
  std::vector<Candidate>& list = search_.results;
  list.clear();
  search_.keyMap.Set(letters, keyboardType);
  const std::size_t k = keys.size();
  const TypedSpelling spelling(provider_, search_.keyMap, keyboardType, keys);

  SearchContext first(dictionary_, keys, search_.keyMap);
  OpenPass(first, folded.View(), list);
  const std::size_t exactPredictions = list.size();
  first.ExactPass(list);
  std::optional<SearchContext> second;
  if (secondPass) {
    const std::size_t before = list.size();
    second.emplace(dictionary_, keys, KeyMap(secondLetters, keyboardType));
    OpenPass(*second, folded.View(), list);
    second->ExactPass(list);
    DemoteFrom(list, before);
  }
  // The exact predictions stay in front of the exact words.
  std::stable_sort(At(list, exactPredictions), list.end(), CandidateByPriority);
  const std::size_t exact = list.size();
  const auto withCapitals = [&] {
    spelling.Rank(list, 0);
    spelling.DemoteFarGuesses(list);
    ApplyTypedCapitals(provider_, capsLock, keys, list);
    return &list;
  };
  if (spelling.HoldsTyped(list, kEnoughCandidates, false)) return withCapitals();

  first.AddRecentLonger(list);
  if (second) {
    const std::size_t before = list.size();
    second->AddRecentLonger(list);
    DemoteFrom(list, before);
  }
  std::stable_sort(At(list, exact), list.end(), CandidateByPriority);
  const std::size_t ranked = list.size();
  if (spelling.HoldsTyped(list, kEnoughCandidates, true)) return withCapitals();

  // A word the keys reach only by two slips or more is no word the user began to type.
  first.KeepImageFrontier(
      [&](std::string_view path) { return spelling.NeighbourLettersOf(path) <= kMaxSlipsInCompletions; });
  AddCompletions(first, second ? &*second : nullptr, &SearchContext::ExtendPass, k, exact, list);
  // The cut keeps every word of the first passes, and the completions of what was typed first.
  const std::size_t kept = std::max(kMaxCandidates, ranked);
  if (list.size() > kept) {
    spelling.Rank(list, ranked);
    list.erase(At(list, kept), list.end());
  }
  RemoveDuplicateCandidates(list);
  RankByLengthThenPriority(list, ranked);

  if (mixedLanguage) {
    AddPeerCandidates(keys, strokes, capsLock, secondPass, keyboardType, letters, secondLetters, recent,
                      composing, chosenSpellingKeys);
    RankByLengthThenPriority(list, ranked);
    // Languages share words: each is offered once, at its best place.
    RemoveDuplicateCandidates(list);
  }
  withCapitals();
  // A word both languages hold may differ only in the capitals the keys give it ("hand", "Hand").
  if (mixedLanguage) RemoveDuplicateCandidates(list);

  if (list.size() <= kMaxListForCompounds) {
    std::vector<Candidate> found = std::move(list);
    const std::vector<Candidate>& compounds =
        *CompoundSearch(search_, keys, capsLock, secondPass, keyboardType, letters, secondLetters);
    found.insert(found.end(), compounds.begin(), compounds.end());
    list = std::move(found);
    RemoveDuplicateCandidates(list);
  }
  return &list;
}

void WesternEngine::AddPeerCandidates(const std::vector<KeyInput>& keys, const std::vector<KeyInput>& strokes,
                                      bool capsLock, bool secondPass, int keyboardType, LetterTable letters,
                                      LetterTable secondLetters, RecentWords* recent, bool composing,
                                      int chosenSpellingKeys) {
  std::vector<Candidate>& list = search_.results;
  for (const PeerEngine& peer : peers_(this)) {
    std::u16string scratch;
    const std::vector<Candidate>* borrowed =
        peer.engine->GetCandidates(keys, strokes, capsLock, secondPass, keyboardType, letters, secondLetters,
                                   recent, composing, false, chosenSpellingKeys, &scratch);
    if (borrowed == nullptr) continue;
    for (const Candidate& candidate : *borrowed) {
      if (candidate.word.Length() <= kMaxShortPeerUnits && candidate.priority < kLeastShortPeerPriority)
        continue;
      const std::optional<std::u16string> word = Recode(candidate.word.View(), *peer.provider, provider_);
      if (!word) continue;
      const std::uint8_t priority = candidate.priority < kPeerPriorityDrop
                                        ? 0
                                        : static_cast<std::uint8_t>(candidate.priority - kPeerPriorityDrop);
      list.emplace_back(word->c_str(), priority);
    }
  }
}

std::vector<Candidate>* WesternEngine::GetAssociatedCandidates(const std::vector<KeyInput>& keys,
                                                               bool capsLock, RecentWords* recent) {
  FoldedRecentWords folded(recent, provider_);
  std::vector<Candidate>& list = search_.results;
  list.clear();
  // No letter table comes with this call, and the last query's may be gone: only keys that are
  // characters themselves narrow the predictions (after a commit there are no keys at all).
  SearchContext context(dictionary_, keys, KeyMap());
  NextWordCandidates(context, folded.View(), list);
  std::stable_sort(list.begin(), list.end(), CandidateByPriority);
  ApplyTypedCapitals(provider_, capsLock, keys, list);
  return &list;
}

std::vector<Candidate>* WesternEngine::PrefixWordCandidates(const std::vector<KeyInput>& keys, bool capsLock,
                                                            int keyboardType, LetterTable letters) {
  return SearchCandidates(search_, keys, capsLock, 0, keyboardType, letters);
}
