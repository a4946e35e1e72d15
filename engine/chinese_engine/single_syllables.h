#pragma once
// Letters that spell one whole syllable also split into two (xian: 先 or 西安, jie: 接 or 饥饿).
// The syllable typed whole is what a user means far more often, so its characters come before a
// two-character word of the same letters unless that word is much commoner.

#include <vector>

#include "engine/api/candidate.h"

// Moves each two-syllable word that spells exactly the letters of a one-syllable character after
// the characters of those letters whose level is at most one below the word's; the rest keeps its
// order.
void PutSingleSyllablesFirst(std::vector<Candidate>& candidates);
