#pragma once
// Learning in chs.img: a word's priority byte set to a level or raised by one use, after which its
// word list is put back in order.

#include <cstdint>

#include "engine/chinese/system_dictionary.h"

std::uint8_t PriorityWithLevel(int level);
std::uint8_t RaisedPriority(std::uint8_t priority, int depth);
// Rewrites the node's list in the order of OrderWordEntries, and its group byte.
void ReorderWordList(SystemDictionary& store, std::uint32_t node);
