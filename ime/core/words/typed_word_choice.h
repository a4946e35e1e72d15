#pragma once
// Which word SPACE commits after a Western query on Full QWERTY, where the typed letters are
// known: the engine's first candidate, the word exactly as typed when the engine ranks it nearly
// as high, or the typed letters themselves when the engine found nothing near them (it demotes
// its far guesses). The keyboard and the tools that measure it decide it here alike.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/api/candidate.h"

class LanguageEngine;

// Moves the candidate spelled exactly as typed to the front when the engine ranks it nearly as
// high as its best; returns whether the typed word is the default instead of the first
// candidate. The candidates are decoded to display text.
bool ArrangeTypedCandidates(std::vector<Candidate>& list, std::u16string_view typed, std::size_t typedKeys,
                            LanguageEngine& engine);
