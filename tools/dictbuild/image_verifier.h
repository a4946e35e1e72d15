#pragma once
// Re-reads an image with the engine's own reader: the words it yields (for the dump), the
// structural rules a builder must keep, and a full comparison with the words it was built from.

#include <span>
#include <string>
#include <vector>

#include "engine/western/image_view.h"
#include "tools/dictbuild/source_word.h"

// Every word the engine's walk yields, in tree order.
std::vector<SourceWord> ReadImageWords(const ImageView& image);

// Each broken rule, naming the offset: tables with counts 1..127 and ascending keys inside the
// image, entries that lead somewhere, readable word nodes, tails only on leaves, no shared tables.
std::vector<std::string> CheckImageStructure(const ImageView& image);

// The structure, then: the walk yields exactly the expected words (same levels, forms, variants,
// continuations) and FindNode finds each at its level. Empty when the image is sound.
std::vector<std::string> VerifyImage(const ImageView& image, std::span<const SourceWord> expected);
