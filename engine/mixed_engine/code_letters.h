#pragma once
// A mixed image is searched by codes (wubi letters, strokes), not by spellings: a key that
// mistyping correction widened to the letters around it would turn a full code into some other
// character's code. Each key of a widened Full QWERTY table leads with its own letter, so the
// code a key types is that letter alone.

#include <string>
#include <vector>

#include "engine/api/key_input.h"

// The table with each entry cut to its first letter (empty entries stay empty).
std::vector<std::string> OwnLettersOnly(LetterTable table);
