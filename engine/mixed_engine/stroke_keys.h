#pragma once
// The handwriting strokes as a mixed image spells them: the digits 1..5 for the horizontal,
// vertical, left-falling, dot and turning strokes. A stroke arrives as a stroke key (8191..8195)
// or as the Phone Pad key that shows it (groups 300..304, the cells of the stroke surface that
// have no letters); the stroke key 8196 and the group 305 stand for any stroke.

#include <string>
#include <vector>

#include "engine/api/key_input.h"

// The keys with every stroke key turned into the Phone Pad group of its stroke.
std::vector<KeyInput> StrokeKeysAsGroups(const std::vector<KeyInput>& keys);

// The Phone Pad table with each stroke group that has no letters of its own spelling its stroke;
// groups with letters keep them.
std::vector<std::string> PhonePadTableWithStrokes(LetterTable table);
