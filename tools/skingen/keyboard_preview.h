#pragma once
// A few rows of the keyboard composed from the painted images the way the keyboard composes
// them (backgrounds stretched, glyphs and icons copied with their colour keys), so the skin can
// be judged as the user sees it.

#include <vector>

#include "tools/skingen/skin_painter.h"

// Pixels the preview takes at the context's unit.
int KeyboardPreviewHeight(int unit);
void PaintKeyboardPreview(Canvas& sheet, int x, int y, const std::vector<PaintedImage>& images,
                          const SkinContext& context);
