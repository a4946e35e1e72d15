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
// Where the ink of a large letter may go in its cell, in units. On the tightest keys (landscape
// and the smallest size) the cell's top is the key's top, above the face's lit edge, and the hint
// glyph's cell starts 16u below it, its ink more than 2u further down: the letter keeps clear of
// both.
constexpr int kLargeInkLeft = 1;
constexpr int kLargeInkRight = 12;
constexpr int kLargeInkTop = 3;
constexpr int kLargeInkBottom = 17;

// A glyph drawn on a scratch canvas with room around the text box, and where its ink fell.
struct Trial {
  Trial(const RECT& box, std::u16string_view text, int size, COLORREF ink, COLORREF surface)
      : margin(std::max(box.right - box.left, box.bottom - box.top)),
        scratch(box.right - box.left + 2 * margin, box.bottom - box.top + 2 * margin, surface),
        textBox{margin, margin, margin + box.right - box.left, margin + box.bottom - box.top} {
    scratch.Text(textBox, text, {size, FW_NORMAL}, ink);
    inkBox = scratch.InkBounds({0, 0, scratch.Width(), scratch.Height()}, surface);
  }
  int InkWidth() const { return inkBox.right - inkBox.left; }
  int InkHeight() const { return inkBox.bottom - inkBox.top; }

  int margin;
  Canvas scratch;
  RECT textBox;
  RECT inkBox;
};

// Letters share a baseline; the characters of the Chinese scripts have none to share and are
// centred instead.
bool HasBaseline(char16_t c) { return c < 0x2E80; }

// The letters without marks of the Latin and Cyrillic alphabets: their tallest and deepest decide
// the one size every large letter is drawn at, so that letters of one case share one height.
bool IsPlainLetter(char16_t c) {
  const bool latin = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  const bool cyrillic = c >= u'\u0410' && c <= u'\u044F' && c != u'\u0419' && c != u'\u0439';
  return latin || cyrillic;
}

// Where a glyph's ink falls at a size with the baseline baselineRise pixels above the box's
// bottom, relative to the box's top.
struct Placement {
  int top;
  int bottom;
};
Placement OnBaseline(const Trial& trial, const Trial& reference, int baselineRise) {
  // "H" stands on the baseline at every size; the glyph's ink is moved by as much as H's.
  const int dy = trial.textBox.bottom - baselineRise - reference.inkBox.bottom;
  return {trial.inkBox.top + dy - trial.margin, trial.inkBox.bottom + dy - trial.margin};
}

// The size every large letter is drawn at and the height of its baseline above the box's bottom
// (as deep as a descender reaches at that size).
struct LetterSize {
  int size;
  int baselineRise;
};

// The largest size from maxHeight down at which every plain letter of the table stands on its
// baseline inside the box.
LetterSize CommonLetterSize(const RECT& box, const GlyphTable& glyphs, int maxHeight, COLORREF ink,
                            COLORREF surface) {
  const int height = box.bottom - box.top;
  for (int size = maxHeight; size > kSmallestHeight; --size) {
    const Trial reference(box, u"H", size, ink, surface);
    const int baselineRise = Trial(box, u"p", size, ink, surface).inkBox.bottom - reference.inkBox.bottom;
    const bool fits =
        std::all_of(glyphs.Glyphs().begin(), glyphs.Glyphs().end(), [&](const GlyphCell& glyph) {
          if (!IsPlainLetter(glyph.character)) return true;
          const Trial trial(box, std::u16string(1, glyph.character), size, ink, surface);
          const Placement placed = OnBaseline(trial, reference, baselineRise);
          return trial.InkWidth() == 0 || (placed.top >= 0 && placed.bottom <= height);
        });
    if (fits) return {size, baselineRise};
  }
  return {kSmallestHeight, 0};
}

// A large glyph at its baseline, at the letters' common size; when too wide (W, M, Ш) narrowed to
// the box rather than made smaller than its neighbours. A mark that reaches above the box (Й, É)
// moves the glyph down instead; only a glyph taller than the box is drawn smaller.
void PaintLetter(Canvas& canvas, const RECT& box, char16_t character, int letterSize, int baselineRise,
                 COLORREF ink, COLORREF surface) {
  const std::u16string text(1, character);
  const int width = box.right - box.left, height = box.bottom - box.top;
  for (int size = letterSize; size >= kSmallestHeight; --size) {
    const Trial trial(box, text, size, ink, surface);
    if (trial.InkWidth() == 0) return;  // a character the face does not draw
    if (trial.InkHeight() > height && size > kSmallestHeight) continue;
    const Placement placed = OnBaseline(trial, Trial(box, u"H", size, ink, surface), baselineRise);
    const int shownWidth = std::min(width, trial.InkWidth());
    const int x = box.left + (width - shownWidth) / 2;
    const int y = box.top + std::clamp(placed.top, 0, std::max(0, height - trial.InkHeight()));
    canvas.CopyNarrowed(trial.scratch, trial.inkBox, x, y, shownWidth);
    return;
  }
}

void PaintGlyphs(Canvas& canvas, const SkinImage& image, const SkinContext& context, COLORREF ink,
                 COLORREF surface, bool large) {
  const int u = context.unit;
  LetterSize letters{kLargeGlyphHeight * u, 0};
  if (large) {
    const RECT box{0, 0, (kLargeInkRight - kLargeInkLeft) * u - 1, (kLargeInkBottom - kLargeInkTop) * u - 1};
    letters = CommonLetterSize(box, context.glyphs, letters.size, ink, surface);
  }
  for (const GlyphCell& glyph : context.glyphs.Glyphs()) {
    if (glyph.index >= image.cells) continue;
    const RECT cell = CellRect(image, glyph.index);
    // Pixel (1,1) of the strip carries its colour key, so no ink comes that near a cell's corner.
    // A small glyph keeps its cell's last unit clear: on the short keys its cell ends where the
    // key's face does.
    const RECT box = large ? RECT{cell.left + kLargeInkLeft * u + 1, cell.top + kLargeInkTop * u + 1,
                                  cell.left + kLargeInkRight * u, cell.top + kLargeInkBottom * u}
                           : RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - u};
    if (large && HasBaseline(glyph.character)) {
      PaintLetter(canvas, box, glyph.character, letters.size, letters.baselineRise, ink, surface);
    } else {
      PaintFittedText(canvas, box, std::u16string(1, glyph.character),
                      (large ? kLargeGlyphHeight : kSmallGlyphHeight) * u, FW_NORMAL, ink, surface);
    }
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
                     COLORREF ink, COLORREF surface, int leastHeight) {
  const int least = std::max(leastHeight, kSmallestHeight);
  const int width = box.right - box.left, height = box.bottom - box.top;
  // Drawn first on a scratch canvas with room around the box, to see where the ink falls.
  const int margin = std::max(width, height);
  Canvas scratch(width + 2 * margin, height + 2 * margin, surface);
  const RECT centred{margin, margin, margin + width, margin + height};
  for (int size = maxHeight; size >= least; --size) {
    scratch.Fill({0, 0, scratch.Width(), scratch.Height()}, surface);
    scratch.Text(centred, text, {size, weight}, ink);
    const RECT inkBox = scratch.InkBounds({0, 0, scratch.Width(), scratch.Height()}, surface);
    const int inkWidth = inkBox.right - inkBox.left, inkHeight = inkBox.bottom - inkBox.top;
    if (inkWidth == 0) return;  // a character the face does not draw
    if ((inkWidth > width || inkHeight > height) && size > least) continue;
    if (inkWidth > width && leastHeight > 0) {
      // At the least height a text still too wide is narrowed to the box rather than made smaller.
      const int y = box.top + std::max(0, (height - inkHeight) / 2);
      canvas.CopyNarrowed(scratch, inkBox, box.left, y, width);
      return;
    }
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
