#pragma once
// The 5 x 3 grid of the keys under the candidate bar: cells 0..4 are the top row, 5..9 the middle
// row, 10..14 the bottom row.

#include "platform/graphics/rect.h"

inline constexpr int kGridColumns = 5;
inline constexpr int kGridRows = 3;
inline constexpr int kGridCells = kGridColumns * kGridRows;

// The cell's rectangle relative to the grid's top left corner, one column wide and one row high.
// A cell outside 0..14 gives the cell-0 rectangle. Returns `out`.
RECT* GridCellRect(RECT* out, int cell);
