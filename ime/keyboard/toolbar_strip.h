#pragma once
// The toolbar's height below the four key rows, by orientation and option; 0 when it is hidden
// (setting 54).

#include "ime/core/config/config_store.h"
#include "ime/core/config/toolbar_metrics.h"

inline int ToolbarHeight(const ConfigStore& config) {
  return config.Settings.ToolbarHidden != 0 ? 0 : ToolbarBarHeight(config);
}

// The strip below the key rows: a gap of one unit and the toolbar; none without the toolbar.
inline int ToolbarStripHeight(const ConfigStore& config) {
  const int toolbar = ToolbarHeight(config);
  return toolbar == 0 ? 0 : config.Unit() + toolbar;
}
