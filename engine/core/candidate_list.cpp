#include "engine/core/candidate_list.h"

#include <algorithm>
#include <cstddef>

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
  std::size_t kept = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const auto first = candidates.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(kept);
    const bool seen = std::any_of(
        first, last, [&](const Candidate& earlier) { return earlier.word == candidates[i].word; });
    if (seen) continue;
    if (kept != i) candidates[kept] = std::move(candidates[i]);
    ++kept;
  }
  candidates.resize(kept);
}
