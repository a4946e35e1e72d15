// The next-word side of a search context: the predictions that fit the keys, kept apart until the
// query places them before (exact range) or after (longer range) the dictionary words.
#include <algorithm>

#include "engine/core/candidate_list.h"
#include "engine/western_search/next_word.h"
#include "engine/western_search/search_context.h"

namespace {

// The start is kept as an index because the insertion may reallocate the list and invalidate
// iterators taken before it.
std::vector<Candidate>::iterator AppendRange(std::vector<Candidate>& result,
                                             std::vector<Candidate>::const_iterator first,
                                             std::vector<Candidate>::const_iterator last) {
  const std::size_t start = result.size();
  result.insert(result.end(), first, last);
  return result.begin() + static_cast<std::ptrdiff_t>(start);
}

}  // namespace

// Sorting by length first puts the exact predictions in front, so one index splits the list: with
// two keys and lengths 2, 2, 4 it is 2. When none differs in length, it is the list's size and the
// longer range is empty.
void SearchContext::RecentPass(RecentWords* recent) {
  recent_.clear();
  NextWordCandidates(*this, recent, recent_);
  std::stable_sort(recent_.begin(), recent_.end(), CandidateByLength);
  const auto longer = std::find_if(recent_.begin(), recent_.end(), [&](const Candidate& candidate) {
    return candidate.word.Length() != keys_.size();
  });
  recentExactEnd_ = static_cast<std::size_t>(longer - recent_.begin());
}

// Works on the ranges RecentPass left. Only the appended part is sorted, so a word already in the
// list keeps its earlier place.
void SearchContext::AddRecentExact(std::vector<Candidate>& result) {
  const auto exactEnd = recent_.cbegin() + static_cast<std::ptrdiff_t>(recentExactEnd_);
  const auto appended = AppendRange(result, recent_.cbegin(), exactEnd);
  std::stable_sort(appended, result.end(), CandidateByPriority);
  RemoveDuplicateCandidates(result);
}

void SearchContext::AddRecentLonger(std::vector<Candidate>& result) {
  const auto exactEnd = recent_.cbegin() + static_cast<std::ptrdiff_t>(recentExactEnd_);
  const auto appended = AppendRange(result, exactEnd, recent_.cend());
  std::stable_sort(appended, result.end(), CandidateByLength);
  // Stability keeps the length order within a priority: 5 (six letters), 5 (four), 7 (eight)
  // become 7, 5 (four), 5 (six).
  std::stable_sort(appended, result.end(), CandidateByPriority);
  RemoveDuplicateCandidates(result);
}
