#pragma once
// The toolbar strip's height, by orientation and the larger-toolbar option (setting 56): the
// toolbar, the controller's layout and the paint buffer all size it by this rule.

#include "ime/core/config/config_store.h"

inline constexpr int kToolbarUnitsLandscape = 24;
inline constexpr int kToolbarUnitsLarge = 32;
inline constexpr int kToolbarUnitsNormal = 26;

inline int ToolbarBarHeight(const ConfigStore& config) {
  const int units = ConfigStore::IsLandscape()          ? kToolbarUnitsLandscape
                    : config.Settings.LargeToolbar != 0 ? kToolbarUnitsLarge
                                                        : kToolbarUnitsNormal;
  return units * config.Unit();
}
