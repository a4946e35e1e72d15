/*
 * Computes a key cell's rectangle from the column and row sizes that ConfigStore gives at each
 * call.
 */
#include "ime/core/elements/key_grid.h"

#include "ime/core/config/config_store.h"

RECT* GridCellRect(RECT* out, int cell) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int columnWidth = config.ColumnWidth();
  const int rowHeight = config.RowHeight();
  SetRect(out, 0, 0, columnWidth, rowHeight);
  if (cell >= 0 && cell < kGridCells) {
    // Cell 7 is column 2 of row 1, so it moves two widths right and one height down.
    OffsetRect(out, (cell % kGridColumns) * columnWidth, (cell / kGridColumns) * rowHeight);
  }
  return out;
}
