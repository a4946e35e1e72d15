#pragma once
// Where the space control and the four bottom-row Vexa keys 266..269 stand for each arrangement
// of the bottom row (setting 4): 0 space in the middle, 1 at the left, 2 at the right.

#include <array>

struct BottomRowCells {
  int space;
  std::array<int, 4> keys;
};

inline constexpr int kBottomRowArrangements = 3;

constexpr BottomRowCells BottomRowCellsOf(int arrangement) {
  switch (arrangement) {
    case 1:
      return {10, {11, 12, 13, 14}};
    case 2:
      return {14, {10, 11, 12, 13}};
    default:
      return {12, {10, 11, 13, 14}};
  }
}

// Setting 4; a missing value, or one that names no arrangement, is the middle.
int SpaceArrangement();
