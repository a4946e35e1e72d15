#pragma once
// Two-word compounds: when the keys spell no single word well, pairs of prefix words that
// together spell every key are offered, joined without a separator, ranked last and marked as
// demoted.

#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"
#include "engine/western_search/search_state.h"

// The engine's result list, replaced by the compounds in walk order: first words by the keys
// they end at, then by their place among the prefix words; second words likewise. A word that
// alone spells every key counts too. Short words of low level (at most 4 units, priority below 3)
// take no part, and a compound longer than the longest word is not offered. `secondPass` and
// `secondLetters` are not read.
std::vector<Candidate>* CompoundSearch(EngineSearchState& engine, const std::vector<KeyInput>& keys,
                                       bool capsLock, bool secondPass, int keyboardType, LetterTable letters,
                                       LetterTable secondLetters);
