#pragma once
// The stroke filter: handwriting strokes typed on the stroke keys narrow the candidates to words
// whose characters are written with them.

#include <span>
#include <string_view>
#include <vector>

#include "engine/api/key_input.h"
#include "engine/chinese/chs_tables.h"

// The stroke codes of the stroke keys, as the character table writes strokes (one, two of the
// keys sharing a code).
std::vector<int> StrokeCodes(const std::vector<KeyInput>& strokeKeys);

// True when no strokes were typed, when the word's strokes, character after character, begin with
// the typed ones, or when each typed stroke is the first stroke of one of the word's characters in
// turn. A character outside the table has no strokes.
bool MatchesStrokes(std::span<const int> strokes, std::u16string_view word, const DictionaryBytes& bytes,
                    const CharacterTable& characters);
