#pragma once
// The words of chs.img that continue a word just committed: below the word's syllable paths, every
// longer word that begins with it offers the characters that follow.

#include <string_view>
#include <vector>

#include "engine/api/candidate.h"

// Fills out (cleared first) with the continuations, higher levels first.
void CollectAssociations(std::vector<Candidate>& out, std::u16string_view context);
