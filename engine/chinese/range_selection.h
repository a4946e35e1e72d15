#pragma once
// Picks, from a child table sorted by code, the children whose codes lie in a set of ascending,
// disjoint ranges, by halving both the table and the ranges: a long table with a few narrow
// ranges costs a few probes instead of a scan.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/chinese/dictionary_store.h"

// codeAt(position) gives the code of a child, or nothing when the child can't be read (it is
// then taken as outside every range). take(position) is called for each selected child: the
// middle one of an interval first, then its neighbours leftwards and rightwards in the same range.
void SelectChildrenInRanges(std::uint32_t childCount, std::span<const SyllableRange> ranges,
                            const std::function<std::optional<std::uint16_t>(std::uint32_t)>& codeAt,
                            const std::function<void(std::uint32_t)>& take);
