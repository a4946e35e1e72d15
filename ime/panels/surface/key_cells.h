#pragma once
// Facts about the key grid's cells that the surface keys, the views and their drawing share.

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "engine/api/key_input.h"
#include "platform/graphics/rect.h"

// The Phone Pad keys that can show a letter picked from a group key.
inline constexpr std::initializer_list<int> kLetterSlotCells = {0, 1, 5, 10};

inline bool InCells(int cell, std::initializer_list<int> cells) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

inline bool IsGroupCode(std::uint16_t code) {
  return code >= kPhonePadGroupFirst && code <= kPhonePadGroupLast;
}

// Narrows a cell's rectangle to its left (half 0) or right (half 1) half.
inline void KeepHalf(RECT& cell, int half) {
  const int halfWidth = (cell.right - cell.left) / 2;
  if (half == 1) {
    cell.left += halfWidth;
  } else {
    cell.right = cell.left + halfWidth;
  }
}
