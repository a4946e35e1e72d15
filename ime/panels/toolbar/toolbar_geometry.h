#pragma once
// Where the toolbar strip lies: one unit below the four key rows, as high as orientation and the
// larger-toolbar option make it.

#include "ime/core/config/config_store.h"

inline int ToolbarBarHeight(const ConfigStore& config) {
  const int units = ConfigStore::IsLandscape() ? 24 : (config.Settings.LargeToolbar != 0 ? 32 : 26);
  return units * config.Unit();
}

inline int ToolbarTop(const ConfigStore& config) { return 4 * config.RowHeight() + config.Unit(); }

// The keyboard is centred in landscape; portrait starts at the left edge.
inline int ToolbarShift(const ConfigStore& config) {
  return ConfigStore::IsLandscape() ? config.LandscapeOffset() : 0;
}
