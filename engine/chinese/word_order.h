#pragma once
// The order of the entries of a chs.img word list, which the collectors rely on: single
// characters by priority (sentence particles kept off the top), longer words in two groups each
// sorted by characters. The builder lays lists out in this order and a priority change restores it.

#include <cstddef>
#include <vector>

#include "engine/chinese/system_nodes.h"

// Whether a word of this many characters at this level belongs to the first group of its list.
bool InFirstGroup(int depth, int level);
// Orders the entries in place; for depth 2 and more returns the size of the first group.
std::size_t OrderWordEntries(int depth, std::vector<WordEntry>& entries);
// Byte 3 of a node of depth 2 and more for a first group of this size: bit 7 kept.
std::uint8_t GroupByte(std::uint8_t byte3, std::size_t firstGroup);
