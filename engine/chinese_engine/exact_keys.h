#pragma once
// Mistyping correction lets a Full QWERTY key stand also for the keys beside it, so the letters
// typed exactly must not lose to readings reached only through a neighbour: 你好 for "nihao"
// before the commoner 不好 that the n key reaches as b.

#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"

// The letter of each key as typed: a Full QWERTY key's own letter leads its string, the
// neighbours follow. Empty when no key stands for more than its own letter, or on a layout whose
// keys carry several letters of their own (Vexa, Phone Pad), where no letter is the typed one.
std::string ExactLetters(const std::vector<KeyInput>& keys, LetterTable letters, int keyboardType);

// The candidates whose reading keeps every typed letter come first, whatever number of keys they
// take, then those that change one; a candidate that changes more is dropped. Each part keeps
// the list's order.
void PutExactReadingsFirst(std::vector<Candidate>& candidates, std::string_view exactLetters);
