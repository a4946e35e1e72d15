#pragma once
// Paints one image of the skin at one layout unit: the pictures are drawn here, their names and
// sizes come from the layout, their colours from the palette and the glyph cells from the glyph
// table.

#include <memory>
#include <optional>
#include <string>

#include "tools/glyphs/glyph_table.h"
#include "tools/skingen/canvas.h"
#include "tools/skingen/skin_layout.h"

struct SkinContext {
  int unit;
  const SkinPalette& palette;
  const GlyphTable& glyphs;
};

struct PaintedImage {
  SkinImage image;
  COLORREF key = 0;  // the colour key of a keyed image: its pixel (1,1), used by no visible pixel
  std::unique_ptr<Canvas> canvas;
};

// Nullopt with a message for an image the generator has no picture for, or a keyed image whose
// key colour a visible pixel would take.
std::optional<PaintedImage> PaintSkinImage(const SkinImage& image, const SkinContext& context,
                                           std::string* error);

// The key of an image drawn on surface: one step away from it, so edges blended towards the
// surface still look right once the key is cut out.
COLORREF KeyColourFor(COLORREF surface);
