#pragma once
// Orderings and clean-up of candidate lists, shared by every engine.

#include <vector>

#include "engine/api/candidate.h"

// Higher priority first.
bool CandidateByPriority(const Candidate& a, const Candidate& b);
// Shorter word first; lengths count up to 36 units, so longer words tie.
bool CandidateByLength(const Candidate& a, const Candidate& b);
// Higher rank (use count) first.
bool DictionaryHitByRank(const DictionaryHit& a, const DictionaryHit& b);

// Keeps the first candidate of each word (compared unit for unit); the kept ones keep their order.
void RemoveDuplicateCandidates(std::vector<Candidate>& candidates);
