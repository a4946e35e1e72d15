/*
 * Paints the button in two steps, background first and icon second, because the icon is copied
 * with a transparent colour and lets the background show through.
 */
#include "ime/panels/function_keys/bar_button.h"

#include "ime/core/skin/skin_cache.h"

void DrawBarButton(HDC dc, const RECT& area, HDC background, const RECT& backgroundRegion, HDC icons,
                   int cell) {
  StretchBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, background,
             backgroundRegion.left, backgroundRegion.top, backgroundRegion.right - backgroundRegion.left,
             backgroundRegion.bottom - backgroundRegion.top, SRCCOPY);
  DrawBarIcon(dc, area, icons, cell);
}

void DrawBarIcon(HDC dc, const RECT& area, HDC icons, int cell) {
  const RECT source = SkinCache::Instance()->IconCellRect(cell);
  const int width = source.right - source.left;
  const int height = source.bottom - source.top;
  // Half of the spare width goes to each side: a 20 pixel icon in a 40 pixel area starts 10 pixels
  // in.
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  TransparentImage(dc, left, top, width, height, icons, source.left, source.top, width, height,
                   GetPixel(icons, 1, 1));
}
