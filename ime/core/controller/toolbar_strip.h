#pragma once
// The toolbar's height below the four key rows, by orientation and option; 0 when it is hidden
// (setting 54).

#include "ime/core/config/config_store.h"

inline int ToolbarHeight(const ConfigStore& config) {
  if (config.Settings.ToolbarHidden != 0) return 0;
  const int toolbarUnits = ConfigStore::IsLandscape() ? 24 : (config.Settings.LargeToolbar != 0 ? 32 : 26);
  return toolbarUnits * config.Unit();
}
