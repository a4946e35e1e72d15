#pragma once
// Picks, from a child table sorted by code, the children whose codes lie in a set of ascending,
// disjoint ranges, by halving both the table and the ranges: a long table with a few narrow
// ranges costs a few probes instead of a scan.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/chinese/dictionary_store.h"

// The walk runs once for every node of every search: the callbacks are inlined, not called
// through a type-erased wrapper.
template <typename CodeAt, typename Take>
struct RangeSelection {
  std::span<const SyllableRange> ranges;
  const CodeAt& codeAt;
  const Take& take;

  // The index of the range of [first, last) holding the code, ranges.size() when none.
  std::size_t RangeOf(std::uint16_t code, std::size_t first, std::size_t last) const {
    const auto begin = ranges.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = ranges.begin() + static_cast<std::ptrdiff_t>(last);
    const auto found = std::lower_bound(begin, end, code,
                                        [](const SyllableRange& r, std::uint16_t c) { return r.last < c; });
    if (found != end && found->Holds(code)) return static_cast<std::size_t>(found - ranges.begin());
    return ranges.size();
  }

  bool InRange(std::uint32_t position, const SyllableRange& range) const {
    const auto code = codeAt(position);
    return code && range.Holds(*code);
  }

  void Select(std::uint32_t lo, std::uint32_t hi, std::size_t firstRange, std::size_t lastRange) const {
    if (lo >= hi || firstRange >= lastRange) return;
    const std::uint32_t mid = lo + (hi - lo) / 2;
    const auto code = codeAt(mid);
    const std::size_t range = code ? RangeOf(*code, firstRange, lastRange) : ranges.size();
    if (range == ranges.size()) {
      if (!code || *code >= ranges[firstRange].first) Select(lo, mid, firstRange, lastRange);
      if (!code || *code <= ranges[lastRange - 1].last) Select(mid + 1, hi, firstRange, lastRange);
      return;
    }
    take(mid);
    std::uint32_t left = mid;
    while (left > lo && InRange(left - 1, ranges[range])) take(--left);
    std::uint32_t right = mid;
    while (right + 1 < hi && InRange(right + 1, ranges[range])) take(++right);
    Select(lo, left, firstRange, range);
    Select(right + 1, hi, range + 1, lastRange);
  }
};

// codeAt(position) gives the code of a child, or nothing when the child can't be read (it is
// then taken as outside every range). take(position) is called for each selected child: the
// middle one of an interval first, then its neighbours leftwards and rightwards in the same range.
template <typename CodeAt, typename Take>
void SelectChildrenInRanges(std::uint32_t childCount, std::span<const SyllableRange> ranges,
                            const CodeAt& codeAt, const Take& take) {
  RangeSelection<CodeAt, Take>{ranges, codeAt, take}.Select(0, childCount, 0, ranges.size());
}
