#pragma once
// The completions of a Western-format query, longer words than the keys spell, by the number of
// keys typed: shared by every engine that searches such an image.

#include <cstddef>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/western_search/search_context.h"

// How long the completions of the first pass may be.
std::size_t ExtendLength(std::size_t keys);

// The second pass completes more cautiously: few letters beyond the keys.
std::size_t SecondExtendLength(std::size_t keys);

// How many of the second pass's completions a list may take, after `exact` exact candidates and
// `beforeSecond` candidates in all.
std::size_t SecondPassAllowance(std::size_t keys, std::size_t beforeSecond, std::size_t exact);

// One of the extend passes of a search context (8-bit or UTF-8 words).
using ExtendPassOf = void (SearchContext::*)(std::size_t maxLength, std::size_t targetCount,
                                             std::vector<Candidate>& result);

// Appends the first context's completions, then, when there is a second context, its few allowed
// ones, demoted.
void AddCompletions(SearchContext& first, SearchContext* second, ExtendPassOf pass, std::size_t keys,
                    std::size_t exact, std::vector<Candidate>& list);

// Demotes the candidates from `position` on.
void DemoteFrom(std::vector<Candidate>& list, std::size_t position);

// Shorter words first, then higher priorities first, from `position` on.
void RankByLengthThenPriority(std::vector<Candidate>& list, std::size_t position);
