#pragma once
// The keys the panels share: made once, never deleted, handed out by pointer. Some repeat a code
// with other flags or for another panel; panels compare keys by code.

#include <array>

#include "ime/core/keys/letter_key.h"

struct StaticKeySet {
  // The space control and the backspace control.
  LetterKey space;
  LetterKey tab;
  LetterKey shift;
  LetterKey backspace;
  LetterKey longBackspace;
  LetterKey enter;
  // The default actions of the command slots.
  LetterKey undo;
  LetterKey selectAll;
  LetterKey paste;
  LetterKey copy;
  LetterKey deleteForward;
  // The arrow keys, and the same in select mode.
  LetterKey up;
  LetterKey down;
  LetterKey left;
  LetterKey right;
  LetterKey selectUp;
  LetterKey selectDown;
  LetterKey selectLeft;
  LetterKey selectRight;
  // The symbol pad's web-text key.
  LetterKey webTextLeft;
  LetterKey webTextSelectLeft;
  // The bottom row of a surface view.
  LetterKey bottomRowEnter;
  LetterKey bottomRowLongBackspace;
  // The stroke keys of the slide-path classes 2..6, in class order.
  std::array<LetterKey, 5> strokes;
};

// Made at the first call and alive until the process ends, so no other static's constructor or
// destructor can find it missing.
StaticKeySet& StaticKeys();
