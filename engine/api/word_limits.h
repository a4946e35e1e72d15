#pragma once
// Limits that every word crossing between the engine and the input method obeys.

#include <cstddef>

// The longest word the keyboard composes or an engine offers; the typed key sequence is capped
// at the same number of keys.
inline constexpr std::size_t kMaxWordUnits = 35;
// A word buffer handed across the interfaces: the longest word and its terminator.
inline constexpr std::size_t kWordBufferUnits = kMaxWordUnits + 1;
