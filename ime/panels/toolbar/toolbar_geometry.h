#pragma once
// Where the toolbar strip lies: one unit below the four key rows, as high as orientation and the
// larger-toolbar option make it.

#include "ime/core/config/config_store.h"
#include "ime/core/config/toolbar_metrics.h"

inline int ToolbarTop(const ConfigStore& config) { return 4 * config.RowHeight() + config.Unit(); }

// The keyboard is centred in landscape; portrait starts at the left edge.
inline int ToolbarShift(const ConfigStore& config) {
  return ConfigStore::IsLandscape() ? config.LandscapeOffset() : 0;
}
