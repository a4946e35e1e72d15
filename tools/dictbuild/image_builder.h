#pragma once
// Lays out a Western dictionary image from its words: a depth-first tree in which every table is
// followed by the word node of its entry and then by the subtrees of its entries in key order,
// so every target lies after its entry. An entry whose subtree holds a single word becomes a leaf
// whose tail completes that word; no two words share a node.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "tools/dictbuild/source_word.h"

// Input the image cannot hold; the message names the word.
class ImageBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The same words in any order give the same bytes.
std::vector<std::uint8_t> BuildImage(std::span<const SourceWord> words);
