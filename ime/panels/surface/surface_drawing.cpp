#include "ime/panels/surface/surface_drawing.h"

#include <algorithm>
#include <initializer_list>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/skin/skin_cache.h"
#include "ime/panels/surface/key_cells.h"
#include "ime/panels/surface/surface_key.h"

namespace {

constexpr std::uint16_t kNoGlyph = kNoGlyphCell;
// A held key is drawn this many units inside its rectangle vertically, and at most this many
// horizontally.
constexpr int kPushInUnitsX = 6;
constexpr int kPushInUnitsY = 4;
// The height of a small glyph's cell, and the least room left between it and a key's bottom.
constexpr int kSmallGlyphUnitsHigh = 12;
constexpr int kHintClearanceUnits = 0;

// A missing face becomes kNoGlyph, which DrawGlyph skips, so callers can pass a null face.
std::uint16_t GlyphOf(const KeyObject* face) { return face != nullptr ? face->GlyphIndex() : kNoGlyph; }

HDC HighlightImage() { return SkinCache::Instance()->SharedImageDC(u"Resources\\highlight.png"); }
HDC Highlight2Image() { return SkinCache::Instance()->SharedImageDC(u"Resources\\highlight2.png"); }

struct Metrics {
  int u;
  int size;  // the keyboard size, -2 in landscape
  bool landscape;
  bool wide;
};

Metrics CurrentMetrics() {
  const ConfigStore& config = *ConfigStore::Instance();
  return {config.Unit(), config.KeyboardSize(), ConfigStore::IsLandscape(), config.WideScreen};
}

// A glyph of the large strip (or the highlighted one), or of the small strip; no highlighted small
// glyphs exist.
void DrawGlyph(std::uint16_t index, const RECT& area, int dx, int dy, HDC dc, bool highlight, bool large) {
  if (index == kNoGlyph) return;
  SkinCache& skin = *SkinCache::Instance();
  if (large) {
    CopyCell(dc, area.left + dx, area.top + dy, highlight ? HighlightImage() : skin.GlyphStrip(),
             skin.GlyphCellRect(index));
  } else if (!highlight) {
    CopyCell(dc, area.left + dx, area.top + dy, skin.SmallGlyphStrip(), skin.SmallGlyphCellRect(index));
  }
}

// The top of a key's small hint glyph: the place given in units for its keyboard size, raised
// where the glyph's cell would reach below the key's face (the short keys of landscape and of the
// smaller sizes).
int HintTop(int units) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int u = config.Unit();
  return std::min(units * u, config.KeyHeight() - (kSmallGlyphUnitsHigh + kHintClearanceUnits) * u);
}

void DrawCentredGlyph(std::uint16_t index, const RECT& area, HDC dc, bool highlight) {
  const int u = CurrentMetrics().u;
  // Takes the glyph as 15 by 20 units: with u = 1, a 60 by 40 area gives the offsets 22 and 10.
  const int dx = (area.right - area.left - 15 * u) / 2;
  const int dy = (area.bottom - area.top - 20 * u) / 2;
  DrawGlyph(index, area, dx, dy, dc, highlight, true);
}

// Two large letters side by side over a small symbol.
void DrawGlyphSprites(const SurfaceKey& key, std::uint16_t left, std::uint16_t right, std::uint16_t symbol,
                      const RECT& area, HDC dc, bool highlight) {
  const Metrics m = CurrentMetrics();
  const bool half = key.KeyKind() == SurfaceKey::Kind::kHalf;
  const int l = !m.landscape ? 0 : (m.wide && !half ? 13 * m.u : 5 * m.u);
  DrawGlyph(left, area, l + 5 * m.u, (m.size + 2) * m.u, dc, highlight, true);
  DrawGlyph(right, area, l + 28 * m.u, (m.size + 2) * m.u, dc, highlight, true);
  const int symbolX = l + 20 * m.u - (half ? 11 * m.u : 0);
  int symbolY = 22;
  if (m.size == 1) symbolY = 25;
  if (m.size == -1) symbolY = 19;
  if (m.size <= -2) symbolY = 16;
  DrawGlyph(symbol, area, symbolX, HintTop(symbolY), dc, highlight, false);
}

// A whole key: the letters of its group in a row, or one glyph or icon, over its down face.
void DrawKeyFaces(SurfaceKey& key, std::uint16_t code, const RECT& area, HDC dc, bool highlight) {
  SkinCache& skin = *SkinCache::Instance();
  KeyboardHost& host = *key.Host();
  const Metrics m = CurrentMetrics();
  const int u = m.u;
  const int cell = key.Position();
  const int width = area.right - area.left;
  const bool shifted = key.CurrentShift() == 1;
  GroupChars glyphs = GetGroupKeyChars(code, shifted, key.Provider(), false);
  const bool fourLetters = glyphs[3] != 0;
  bool single = key.IsStrokeCell();
  if (glyphs[0] == 0 && key.Face(0) != nullptr && key.Face(SurfaceKey::kShifted) != nullptr) {
    single = true;
    glyphs = {key.Face(shifted ? SurfaceKey::kShifted : 0)->GlyphIndex(), 0, 0, 0};
  }
  int x0 =
      single ? (width - 15 * u) / 2 : (fourLetters ? 3 : 6) * u + (m.landscape ? (m.wide ? 13 : 5) * u : 0);
  const int y0 = m.landscape ? 2 * u : (m.size + 4) * u;
  // Glyph tops stand at 5u, 4u, 2u and 0 for the sizes 1 to -2 and landscape.
  const int top = y0 - (m.landscape ? 2 * u : (m.size < 0 ? -m.size * u : 0));
  const bool letterSlot = InCells(cell, kLetterSlotCells);
  HDC letters = highlight ? HighlightImage() : skin.GlyphStrip();

  if (key.IsStrokeCell()) {
    struct Fixed {
      int cell;
      int glyph;
      bool highlighted;
    };
    static constexpr Fixed kStrokeGlyphs[] = {
        {0, 270, true},  {5, 269, true},  {10, 272, true}, {11, 273, true}, {12, 275, true},
        {1, 263, false}, {2, 264, false}, {3, 265, false}, {6, 266, false}, {7, 267, false}};
    for (const Fixed& fixed : kStrokeGlyphs) {
      if (fixed.cell != cell) continue;
      RECT source = skin.GlyphCellRect(fixed.glyph);
      source.right = source.left + 12 * u;
      source.bottom = source.top + 18 * u;
      CopyCell(dc, area.left + x0, area.top + top, fixed.highlighted ? Highlight2Image() : letters, source);
    }
    if (cell == 8 || cell == 13) {
      RECT source = skin.ButtonCellRect(cell == 8 ? 28 : 29);
      source.bottom = source.top + 18 * u;
      CopyCell(dc, area.left + (width - 40 * u) / 2, area.top + y0, skin.SymbolIcons(), source);
    }
  } else if (single && !letterSlot) {
    int icon = 0;
    if (cell == 9) icon = 27;
    if (cell == 4) {
      icon = ConfigStore::Instance()->Settings.ToolbarHidden == 0 || host.HasCandidates() ? 26 : 25;
    }
    RECT source = skin.ButtonCellRect(icon);
    source.top += u;
    source.bottom = source.top + 18 * u;
    CopyCell(dc, area.left + (width - 40 * u) / 2, area.top + top, skin.SymbolIcons(), source);
  } else {
    HDC image = letters;
    if (single && key.ShowsPickedLetter()) image = Highlight2Image();
    for (const std::uint16_t glyph : glyphs) {
      if (glyph != 0) {
        RECT source = skin.GlyphCellRect(glyph);
        InflateRect(&source, -u, -u);
        CopyCell(dc, area.left + x0, area.top + top, image, source);
      }
      x0 += (fourLetters ? 10 : 11) * u;
    }
  }

  if (const KeyObject* down = key.Face(shifted ? SurfaceKey::kShifted + 3 : 3)) {
    int downTop = 22;
    if (m.size == 1) downTop = 24;
    if (m.size == -1) downTop = 18;
    if (m.size <= -2) downTop = 14;
    DrawGlyph(down->GlyphIndex(), area, (width - 8 * u) / 2 - u, HintTop(downTop), dc, false, false);
  }
}

}  // namespace

void CopyCell(HDC dc, int x, int y, HDC image, const RECT& cell) {
  if (image == nullptr) return;
  const int width = cell.right - cell.left;
  const int height = cell.bottom - cell.top;
  if (width <= 0 || height <= 0) return;
  // The transparent colour is read at (1,1) of the whole image, not of the cell, so that pixel has
  // to hold the image's background colour.
  TransparentImage(dc, x, y, width, height, image, cell.left, cell.top, width, height, GetPixel(image, 1, 1));
}

KeyCanvas::KeyCanvas(HWND window, HDC dc, const RECT& rect, bool pressed, HBRUSH bufferBrush)
    : dc_(dc), rect_(rect), target_(dc), area_(rect), buffered_(false) {
  // A key that is not held, or a missing buffer, leaves the canvas drawing directly into dc at
  // rect. With the buffer, the area starts at (0,0) and keeps the key's size.
  if (!pressed) return;
  SkinCache& skin = *SkinCache::Instance();
  HDC buffer = skin.KeyBuffer(window);
  if (buffer == nullptr) return;
  const RECT all = skin.KeyBufferRect();
  // Clears the whole buffer, so nothing from an earlier use shows around the new drawing.
  FillRect(buffer, &all, bufferBrush);
  target_ = buffer;
  area_ = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  buffered_ = true;
}

void KeyCanvas::Finish() {
  if (!buffered_) return;
  const int u = ConfigStore::Instance()->Unit();
  // The key shrinks by the same factor both ways, so that its glyphs keep their shape: a half
  // key pushed in by the units of a whole key would be a sliver.
  const int width = rect_.right - rect_.left;
  const int height = rect_.bottom - rect_.top;
  const int shrunkHeight = height - 2 * kPushInUnitsY * u;
  const int pushX = std::max(0, height > 0 ? (width - width * shrunkHeight / height) / 2 : 0);
  RECT pushed = rect_;
  InflateRect(&pushed, -std::min(pushX, kPushInUnitsX * u), -kPushInUnitsY * u);
  if (pushed.right <= pushed.left || pushed.bottom <= pushed.top) return;
  StretchBlt(dc_, pushed.left, pushed.top, pushed.right - pushed.left, pushed.bottom - pushed.top, target_, 0,
             0, area_.right, area_.bottom, SRCCOPY);
}

void DrawSurfaceKey(SurfaceKey& key, int gesture, const RECT& rect, bool pressed, HDC background, HDC dc,
                    bool singleFace) {
  SkinCache& skin = *SkinCache::Instance();
  skin.LoadSizeImages();
  KeyCanvas canvas(key.Host()->Window(), dc, rect, pressed, skin.BackgroundBrush1());
  HDC target = canvas.Target();
  const RECT& area = canvas.Area();

  const bool half = key.KeyKind() == SurfaceKey::Kind::kHalf;
  const bool whole = key.KeyKind() == SurfaceKey::Kind::kWhole;
  HDC image = background != nullptr ? background
                                    : skin.SizeImageDC(half ? SizeImage::kHalfKey : SizeImage::kWholeKey,
                                                       skin.CurrentSizeIndex());
  if (image != nullptr) {
    StretchBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, image, 0, 0,
               skin.LabelColumnWidth(half), area.bottom - area.top, SRCCOPY);
  }

  // Passing a background image is also what marks the key as highlighted.
  const bool highlight = background != nullptr;
  const bool shifted = key.CurrentShift() == 1;
  // Faces are indexed from base: +0 for the tap, +1 left, +2 right and +3 down.
  const int base = shifted ? SurfaceKey::kShifted : 0;
  const bool tapLike = gesture == gesture::kTap || gesture == gesture::kUp;
  // With no active engine a left or right slide on a whole key keeps the tap look; otherwise it
  // shows the down face.
  const bool slideShownAsTap =
      whole && (gesture == gesture::kLeft || gesture == gesture::kRight) && !key.Host()->HasActiveEngine();
  if (tapLike || slideShownAsTap) {
    if (whole) {
      const KeyObject* tap = key.Face(base);
      DrawKeyFaces(key, tap != nullptr ? tap->KeyCode() : 0, area, target, highlight);
    } else if (singleFace && ConfigStore::Instance()->Settings.FullQwerty != 0) {
      DrawCentredGlyph(GlyphOf(key.PeekFace(shifted, gesture)), area, target, highlight);
    } else if (half) {
      DrawGlyphSprites(key, GlyphOf(key.Face(base)), kNoGlyph, GlyphOf(key.Face(base + 3)), area, target,
                       highlight);
    } else {
      DrawGlyphSprites(key, GlyphOf(key.Face(base + 1)), GlyphOf(key.Face(base + 2)),
                       GlyphOf(key.Face(base + 3)), area, target, highlight);
    }
  } else if (whole) {
    DrawCentredGlyph(GlyphOf(key.Face(base + 3)), area, target, highlight);
  } else if (gesture != gesture::kDoubleTap) {
    // The down face serves gestures with no left or right part. A double tap is excluded above and
    // leaves just the background.
    int face = 3;
    if (gesture == gesture::kLeft || gesture == gesture::kUpLeft) face = 1;
    if (gesture == gesture::kRight || gesture == gesture::kUpRight) face = 2;
    DrawCentredGlyph(GlyphOf(key.Face(base + face)), area, target, highlight);
  }
  // Has to come last, since a held key is copied from the buffer to dc here.
  canvas.Finish();
}
