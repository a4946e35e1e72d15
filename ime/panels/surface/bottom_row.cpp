/*
 * Reads the stored arrangement of the bottom row, replacing a value outside 0..2 with 0.
 */
#include "ime/panels/surface/bottom_row.h"

#include "ime/core/config/setting_ids.h"
#include "ime/core/config/settings_key.h"

int SpaceArrangement() {
  const int value = ReadSettingDwordOr(kSettingSpaceArrangement, 0);
  return value >= 0 && value < kBottomRowArrangements ? value : 0;
}
