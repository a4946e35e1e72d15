#pragma once
// How far the extend passes of a Western-format query reach, by the number of keys typed: shared
// by every engine that searches such an image.

#include <cstddef>

// How long the completions of the first pass may be.
std::size_t ExtendLength(std::size_t keys);

// The second pass completes more cautiously: few letters beyond the keys.
std::size_t SecondExtendLength(std::size_t keys);

// How many of the second pass's completions a list may take, after `exact` exact candidates and
// `beforeSecond` candidates in all.
std::size_t SecondPassAllowance(std::size_t keys, std::size_t beforeSecond, std::size_t exact);
