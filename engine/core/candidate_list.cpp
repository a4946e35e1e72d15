#include "engine/core/candidate_list.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace {
// Lengths beyond the longest word count alike.
constexpr std::size_t kLengthOrderCap = 36;
}  // namespace

bool CandidateByPriority(const Candidate& a, const Candidate& b) { return a.priority > b.priority; }

bool CandidateByLength(const Candidate& a, const Candidate& b) {
  return std::min(a.word.Length(), kLengthOrderCap) < std::min(b.word.Length(), kLengthOrderCap);
}

bool DictionaryHitByRank(const DictionaryHit& a, const DictionaryHit& b) { return a.rank > b.rank; }

void RemoveDuplicateCandidates(std::vector<Candidate>& candidates) {
  // A Chinese syllable offers hundreds of candidates: the words seen are looked up in a hash set,
  // marked before anything moves so that the views stay valid.
  std::unordered_set<std::u16string_view> seen;
  std::vector<bool> keep(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) keep[i] = seen.insert(candidates[i].word.View()).second;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!keep[i]) continue;
    if (kept != i) candidates[kept] = std::move(candidates[i]);
    ++kept;
  }
  candidates.resize(kept);
}
