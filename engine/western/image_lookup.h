#pragma once
// Lookups and in-place level changes on the image, by the word's key form (its path from the
// root followed by the tail of its node).

#include <optional>
#include <string>
#include <string_view>

#include "engine/western/image_nodes.h"
#include "engine/western/image_view.h"

// The node whose key form equals the word. The walk stops at a leaf even when letters remain,
// and the leaf's path plus tail must then equal the whole word. path (when given) receives the
// keys walked up to the node; depth (when given) the number of entries walked.
std::optional<WordNode> FindImageNode(const ImageView& image, std::string_view word,
                                      std::string* path = nullptr, int* depth = nullptr);

// The word of the first variant-block entry with that mode, or empty.
std::string_view FindImageVariant(const ImageView& image, std::string_view word, std::uint8_t mode);

// Level 0 becomes 1 and 1 becomes 3, in place; true when it changed.
bool PromoteImageLevel(const ImageView& image, std::string_view word);

// Writes the level (clamped to 0..7) into the node's top three bits, keeping the low thirteen.
bool SetImageLevel(const ImageView& image, std::string_view word, int level);
