/*
 * Sets how far completion may run for a number of typed keys and appends the results behind the
 * exact candidates. The first context adds what its pass finds; the second's additions are cut to
 * an allowance and demoted.
 */
#include "engine/western_engine/completion_passes.h"

#include <algorithm>
#include <iterator>

#include "engine/api/word_limits.h"
#include "engine/core/candidate_list.h"

// 3 keys allow 6 units; 0 keys, or 6 and more, allow the maximum.
std::size_t ExtendLength(std::size_t keys) {
  constexpr std::size_t kByKeys[] = {kMaxWordUnits, 2, 4, 6, 9, 12};
  return keys < std::size(kByKeys) ? kByKeys[keys] : kMaxWordUnits;
}

std::size_t SecondExtendLength(std::size_t keys) {
  if (keys < 6) return keys;
  if (keys < 10) return keys + 2;
  return kMaxWordUnits;
}

// With 4 keys and 1 exact candidate the answer is 4 - 1 = 3, with 5 keys 3 - 1 = 2. Handling more
// than 2 exact ones first keeps the unsigned subtraction from wrapping.
std::size_t SecondPassAllowance(std::size_t keys, std::size_t beforeSecond, std::size_t exact) {
  if (keys >= 6 || beforeSecond == 0) return 100;
  if (exact > 2) return 2;
  return (keys < 5 ? 4 : 3) - exact;
}

namespace {

// The extend pass searches further lengths only while the whole list holds fewer than this.
constexpr std::size_t kExtendTarget = 2;

}  // namespace

void AddCompletions(SearchContext& first, SearchContext* second, ExtendPassOf pass, std::size_t keys,
                    std::size_t exact, std::vector<Candidate>& list) {
  (first.*pass)(ExtendLength(keys), kExtendTarget, list);
  if (second == nullptr) return;
  const std::size_t beforeSecond = list.size();
  (second->*pass)(SecondExtendLength(keys), 0, list);
  const std::size_t kept = beforeSecond + SecondPassAllowance(keys, beforeSecond, exact);
  // Cutting from the end keeps the completions the second pass found first.
  if (list.size() > kept) list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
  DemoteFrom(list, beforeSecond);
}

void DemoteFrom(std::vector<Candidate>& list, std::size_t position) {
  std::for_each(list.begin() + static_cast<std::ptrdiff_t>(position), list.end(),
                [](Candidate& candidate) { candidate.Demote(); });
}

// The sort that runs last leads: priority decides, and stability keeps the length order among
// equal priorities, so the two calls cannot be swapped.
void RankByLengthThenPriority(std::vector<Candidate>& list, std::size_t position) {
  const auto from = list.begin() + static_cast<std::ptrdiff_t>(position);
  std::stable_sort(from, list.end(), CandidateByLength);
  std::stable_sort(from, list.end(), CandidateByPriority);
}
