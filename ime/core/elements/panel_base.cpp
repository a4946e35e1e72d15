/*
 * Gives a panel its child handling: painting and deletion pass to the child container, and layout
 * sets the panel's own rectangle before its children's.
 */
#include "ime/core/elements/panel_base.h"

#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"

PanelBase::~PanelBase() { DeleteChildren(true); }

void PanelBase::Paint(HWND window, HDC dc, const RECT* clip) { PaintChildren(window, dc, clip, children_); }

void PanelBase::Layout(int x, int y, int flag) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int rowHeight = config.RowHeight();
  // Starts one row down, below the candidate bar, and ends at four.
  RECT rows{0, rowHeight, kGridColumns * config.ColumnWidth(), (kGridRows + 1) * rowHeight};
  if (ConfigStore::IsLandscape()) OffsetRect(&rows, config.LandscapeOffset(), 0);
  SetRect(rows.left, rows.top, rows.right, rows.bottom, false);
  MoveChildren(x, y, flag);
}
