#pragma once
// The prefix-word search: the words that the first keys spell exactly, however many keys follow.
// A word is found when it has one letter for each of the first keys and its level lets it stand
// alone at its length (rare words only when long, low-marked words never). The Chinese engine
// offers these as English words during mixed input; the compound search joins two of them.

#include <cstddef>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"
#include "engine/western_search/search_state.h"

struct PrefixWord {
  Candidate candidate;
  // The keys the word spells, counted from the first: the length of its key form, which a form
  // shown in its place need not share.
  std::size_t keyCount = 0;
};

// The user words, then the image words (each node's first form in its place), with capitals as
// typed; the first of each word is kept. Sets the engine's key map to the table and the layout.
std::vector<PrefixWord> FindPrefixWords(EngineSearchState& engine, const std::vector<KeyInput>& keys,
                                        bool capsLock, int keyboardType, LetterTable letters);

// The words of FindPrefixWords as the engine's result list, which it returns.
std::vector<Candidate>* SearchCandidates(EngineSearchState& engine, std::vector<KeyInput> keys, bool capsLock,
                                         int unread, int keyboardType, LetterTable letters);
