// The glyph strips. Keys copy a large glyph either whole (15u x 20u, centred on the key) or only
// its 12u x 18u part from (u, u) (the letters of a group), so the ink stays inside that part; a
// small glyph is copied whole.

#include <algorithm>

#include "tools/skingen/skin_pictures.h"

namespace {

// The text height glyphs start from, and the least they may shrink to for a wide character.
constexpr int kLargeGlyphHeight = 15;
constexpr int kSmallGlyphHeight = 10;
constexpr int kSmallestHeight = 6;

void PaintGlyphs(Canvas& canvas, const SkinImage& image, const SkinContext& context, COLORREF ink,
                 COLORREF surface, bool large) {
  const int u = context.unit;
  for (const GlyphCell& glyph : context.glyphs.Glyphs()) {
    if (glyph.index >= image.cells) continue;
    const RECT cell = CellRect(image, glyph.index);
    // Pixel (1,1) of the strip carries its colour key, so no ink comes that near a cell's corner.
    const RECT box = large ? RECT{cell.left + u + 1, cell.top + u + 1, cell.left + 12 * u, cell.top + 18 * u}
                           : RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    const std::u16string text(1, glyph.character);
    PaintFittedText(canvas, box, text, (large ? kLargeGlyphHeight : kSmallGlyphHeight) * u, FW_NORMAL, ink,
                    surface);
  }
}

}  // namespace

void PaintLargeGlyphs(Canvas& canvas, const SkinImage& image, const SkinContext& context, COLORREF ink,
                      COLORREF surface) {
  PaintGlyphs(canvas, image, context, ink, surface, true);
}

void PaintSmallGlyphs(Canvas& canvas, const SkinImage& image, const SkinContext& context, COLORREF ink,
                      COLORREF surface) {
  PaintGlyphs(canvas, image, context, ink, surface, false);
}

void PaintFittedText(Canvas& canvas, const RECT& box, std::u16string_view text, int maxHeight, LONG weight,
                     COLORREF ink, COLORREF surface) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  // Drawn first on a scratch canvas with room around the box, to see where the ink falls.
  const int margin = std::max(width, height);
  Canvas scratch(width + 2 * margin, height + 2 * margin, surface);
  const RECT centred{margin, margin, margin + width, margin + height};
  for (int size = maxHeight; size >= kSmallestHeight; --size) {
    scratch.Fill({0, 0, scratch.Width(), scratch.Height()}, surface);
    scratch.Text(centred, text, {size, weight}, ink);
    const RECT inkBox = scratch.InkBounds({0, 0, scratch.Width(), scratch.Height()}, surface);
    const int inkWidth = inkBox.right - inkBox.left, inkHeight = inkBox.bottom - inkBox.top;
    if (inkWidth == 0) return;  // a character the face does not draw
    if ((inkWidth > width || inkHeight > height) && size > kSmallestHeight) continue;
    const int dx = (centred.left + centred.right - inkBox.left - inkBox.right) / 2;
    // Kept on the face's baseline unless that puts the ink outside the box.
    const int dy = inkHeight > height
                       ? centred.top - inkBox.top
                       : std::clamp<int>(0, centred.top - inkBox.top, centred.bottom - inkBox.bottom);
    canvas.Copy(scratch, {inkBox.left, inkBox.top, inkBox.right, inkBox.bottom},
                box.left + inkBox.left - margin + dx, box.top + inkBox.top - margin + dy);
    return;
  }
}
