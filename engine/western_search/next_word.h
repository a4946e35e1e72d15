#pragma once
// Next-word predictions: the words that the image's continuation blocks say may follow the user's
// last words. Up to four recent words are the context, oldest first; each word from the oldest on
// is looked up with the words after it as the phrase to match, so a long matching phrase and a
// plain continuation of the last word both contribute.

#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/recent_words.h"
#include "engine/western_search/search_context.h"

// Appends the predictions that fit the context's keys (with no keys, every one), each with its
// entry's priority and marked as a prediction; the first of each word is kept and one-letter and
// empty words are never offered.
void NextWordCandidates(SearchContext& context, RecentWords* recent, std::vector<Candidate>& result);
