#pragma once
// The symbols the Full QWERTY half keys give on a slide down: digits on the top row, punctuation
// below. Every half key made takes the next of the 28 in turn, across all surface views, so that
// each view's keys get them in their creation order.

#include <memory>

#include "ime/core/keys/letter_key.h"

inline constexpr int kSymbolFaceCount = 28;

// The face of the next slot; `fullWidth` gives the Chinese forms of the punctuation that has them.
std::unique_ptr<LetterKey> NextSymbolFace(bool fullWidth);
// The face of one slot 0..27, without moving the turn.
std::unique_ptr<LetterKey> SymbolFace(int slot, bool fullWidth);
// Starts the turn again at slot 0 (for tests that build views one after another).
void ResetSymbolFaceTurn();
