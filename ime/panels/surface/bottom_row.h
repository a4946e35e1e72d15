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

// The arrangement that puts the space control in `cell`; the middle for a cell it never takes.
constexpr int ArrangementOfSpaceCell(int cell) {
  for (int arrangement = 0; arrangement < kBottomRowArrangements; ++arrangement) {
    if (BottomRowCellsOf(arrangement).space == cell) return arrangement;
  }
  return 0;
}

// Setting 4; a missing value, or one that names no arrangement, is the middle.
int SpaceArrangement();
