/*
 * Sizes here all derive from a pixel unit computed afresh from the current screen, so they follow
 * a change of screen size.
 */
#include "platform/dialogs/dialog_metrics.h"

#include <algorithm>
#include <map>

#include "platform/dialogs/dialogs.h"
#include "platform/screen/screen.h"

int DialogPixelUnit() {
  const ScreenSize screen = CurrentScreenSize();
  // Whole division: 480 by 800 gives 2, and a shorter side under 240 is raised from 0 to 1.
  return std::max(1, std::min(screen.width, screen.height) / 240);
}

HFONT DialogFont() {
  // One font for each screen size seen, as a test or a rotation may change the unit.
  static std::map<int, HFONT> fonts;
  const int u = DialogPixelUnit();
  HFONT& font = fonts[u];
  if (!font) {
    LOGFONTW description{};
    description.lfHeight = -7 * u;
    description.lfWeight = FW_NORMAL;
    font = CreateFontIndirectW(&description);
  }
  return font;
}

RECT MapDialogUnits(int x, int y, int width, int height) {
  const int u = DialogPixelUnit();
  const auto across = [u](int units) { return units * 3 * u / 2; };
  const auto down = [u](int units) { return units * 7 * u / 8; };
  // Edges are mapped, not sizes, so adjoining rectangles meet despite rounding: at unit 1, x 5
  // with width 5 gives 7 to 15.
  return {across(x), down(y), across(x + width), down(y + height)};
}
