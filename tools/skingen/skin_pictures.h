#pragma once
// The painters of the skin's pictures, one per image (skin_painter.cpp says which is which). A
// painter of a keyed image finds each cell filled with the colour it is drawn on, and paints the
// cell as it looks there; the colour key replaces that colour afterwards.

#include "tools/skingen/skin_painter.h"

// The rectangle of cell index of a strip image.
RECT CellRect(const SkinImage& image, int index);

// Glyph strips: every glyph of the table, in ink, fitted into the part of the cell keys copy.
void PaintLargeGlyphs(Canvas& canvas, const SkinImage& image, const SkinContext& context, COLORREF ink,
                      COLORREF surface);
void PaintSmallGlyphs(Canvas& canvas, const SkinImage& image, const SkinContext& context, COLORREF ink,
                      COLORREF surface);

// Text fitted into box: as large as maxHeight allows, smaller when its ink would leave the box;
// centred on its ink horizontally, kept inside the box vertically.
void PaintFittedText(Canvas& canvas, const RECT& box, std::u16string_view text, int maxHeight, LONG weight,
                     COLORREF ink, COLORREF surface, int leastHeight = 0);

void PaintSymbolIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context);
void PaintElements(Canvas& canvas, const SkinImage& image, const SkinContext& context);
void PaintFunctionIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context, bool current);
void PaintToolbarIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context);
void PaintLanguageIcons(Canvas& canvas, const SkinImage& image, const SkinContext& context);
void PaintPageTurnArrows(Canvas& canvas, const SkinImage& image, const SkinContext& context);
void PaintCheckBox(Canvas& canvas, const SkinContext& context, bool checked);
void PaintMoreButton(Canvas& canvas, const SkinContext& context);

// Opaque backgrounds.
void PaintColours(Canvas& canvas, const SkinContext& context);
void PaintKeyFace(Canvas& canvas, const SkinContext& context, COLORREF face, COLORREF top);
void PaintFunctionKey(Canvas& canvas, const SkinContext& context, bool current);
void PaintBackspaceBackground(Canvas& canvas, const SkinContext& context);
void PaintToolbarBackgrounds(Canvas& canvas, const SkinImage& image, const SkinContext& context);
void PaintUndoButton(Canvas& canvas, const SkinContext& context);
