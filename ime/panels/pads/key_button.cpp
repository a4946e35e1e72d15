/*
 * Implements a pad key's placement, its choice of key object and its drawing. The raw pointers
 * `tap_` and `second_` are what the methods use, whether the objects are owned or static. Paint
 * gets a canvas with the face from BeginPaint, looks up each glyph's strip and cell through
 * PictureOf and copies them on top. Disabling a key affects both sides: OnAction gives null and
 * Paint leaves the face bare.
 */
#include "ime/panels/pads/key_button.h"

#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/skin_cache.h"

namespace {

constexpr std::uint16_t kFirstIconGlyph = 0xF000;
// The ideographic full stop's code shows the ellipsis cell.
constexpr std::uint16_t kEllipsisCode = 0x3000;
constexpr std::uint16_t kEllipsisCell = 260;
// A key with two glyphs keeps them (keyboard size + this) units from its top and bottom edges.
constexpr int kTwoGlyphMarginUnits = 2;

}  // namespace

// `small` is tested first, so it also wins for codes from 0xF000 on. Among the large glyphs 0xF00A
// is taken from the icon strip, 23 from the glyph strip, and 0x3000 from that strip's cell 260.
GlyphPicture PictureOf(std::uint16_t glyph, bool small) {
  SkinCache& skin = *SkinCache::Instance();
  if (small) return {skin.SmallGlyphStrip(), skin.SmallGlyphCellRect(glyph)};
  if (glyph >= kFirstIconGlyph) return {skin.SymbolIcons(), skin.ButtonCellRect(glyph)};
  return {skin.GlyphStrip(), skin.GlyphCellRect(glyph == kEllipsisCode ? kEllipsisCell : glyph)};
}

KeyButton::KeyButton(KeyboardHost* host, int cell, std::unique_ptr<KeyObject> tap,
                     std::unique_ptr<KeyObject> second, std::uint16_t glyph)
    : UiElement(host),
      ownedTap_(std::move(tap)),
      ownedSecond_(std::move(second)),
      tap_(ownedTap_.get()),
      second_(ownedSecond_.get()),
      glyph_(glyph) {
  SetPosition(cell);
}

KeyButton::KeyButton(KeyboardHost* host, int cell, KeyObject* staticTap, std::uint16_t glyph)
    : UiElement(host), tap_(staticTap), second_(nullptr), glyph_(glyph) {
  SetPosition(cell);
}

// The old owned key dies in the assignment, so pointers to it that OnAction or TapKey gave out
// earlier must no longer be used. `tap_` has to be set again for the same reason.
void KeyButton::ReplaceTapKey(std::unique_ptr<KeyObject> tap) {
  ownedTap_ = std::move(tap);
  tap_ = ownedTap_.get();
}

void KeyButton::Layout(int /*x*/, int /*y*/, int flag) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT cell;
  GridCellRect(&cell, position_);
  // Grid cells are measured from the grid's own corner, so the row above is added here. The x and
  // y arguments play no part.
  OffsetRect(&cell, ConfigStore::IsLandscape() ? config.LandscapeOffset() : 0, config.RowHeight());
  SetRect(cell.left, cell.top, cell.right, cell.bottom, flag != 0);
}

KeyObject* KeyButton::OnAction(int result, int /*argument*/) {
  if (!enabled_) return nullptr;
  if (result == gesture::kDown && second_ != nullptr) return second_;
  return tap_;
}

KeyCanvas KeyButton::BeginPaint(HDC dc) {
  SkinCache& skin = *SkinCache::Instance();
  skin.LoadSizeImages();
  KeyCanvas canvas(host_->Window(), dc, rect_, IsPressed(), skin.BackgroundBrush1());
  const RECT& area = canvas.Area();
  if (HDC face = skin.KeyFaceBitmap()) {
    const int height = area.bottom - area.top;
    // Source and target share the same height, so the face is stretched in width alone.
    StretchBlt(canvas.Target(), area.left, area.top, area.right - area.left, height, face, 0, 0,
               skin.LabelColumnWidth(false), height, SRCCOPY);
  }
  return canvas;
}

void KeyButton::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  KeyCanvas canvas = BeginPaint(dc);
  if (enabled_ && tap_ != nullptr) {
    const RECT& area = canvas.Area();
    const int width = area.right - area.left;
    const GlyphPicture tap = PictureOf(tap_->GlyphIndex(), false);
    const int tapWidth = tap.cell.right - tap.cell.left;
    const int tapHeight = tap.cell.bottom - tap.cell.top;
    if (second_ == nullptr) {
      // Centred both ways: a glyph 30 wide in a key 80 wide starts (80 - 30) / 2 = 25 from the
      // left edge.
      CopyCell(canvas.Target(), area.left + (width - tapWidth) / 2,
               area.top + (area.bottom - area.top - tapHeight) / 2, tap.strip, tap.cell);
    } else {
      const int u = ConfigStore::Instance()->Unit();
      // With keyboard size 1 and unit 2 the margin is (1 + 2) * 2 = 6 pixels, used above the tap
      // glyph and below the second one.
      const int margin = (ConfigStore::Instance()->KeyboardSize() + kTwoGlyphMarginUnits) * u;
      CopyCell(canvas.Target(), area.left + (width - tapWidth) / 2, area.top + margin, tap.strip, tap.cell);
      const GlyphPicture second = PictureOf(second_->GlyphIndex(), true);
      // The small glyph sits one unit left of centre.
      CopyCell(canvas.Target(), area.left + (width - (second.cell.right - second.cell.left)) / 2 - u,
               area.bottom - margin - (second.cell.bottom - second.cell.top), second.strip, second.cell);
    }
  }
  // Reached for a blank key too, because a held key's face is still in the buffer until this call.
  canvas.Finish();
}
