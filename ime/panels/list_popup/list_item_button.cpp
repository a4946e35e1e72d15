/*
 * Places and paints one button of a list. The button's kind picks the branch in both Layout and
 * Paint: Layout turns its index and the measures in ConfigStore into a rectangle, and Paint reads
 * that back as rect_, so layout has to come first. The entry is looked up in the caller's vector
 * at each use, so that vector must outlive the button and keep the entry at its index. Pictures,
 * glyphs and labels are drawn through the shared SkinCache.
 */
#include "ime/panels/list_popup/list_item_button.h"

#include <algorithm>

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_text.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/skin/skin_cache.h"
#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"

namespace {

// Menus keep room for this many rows unless they are sized to their entries.
constexpr int kMenuRows = 4;
// The column of the arrows and the arrow cells, in layout units.
constexpr int kArrowColumnUnits = 36;
// Multiplied by the unit, this is both the size an arrow is drawn at and the size of its cell in
// the source image.
constexpr int kArrowCellUnits = 22;
constexpr std::size_t kMaxMenuTextUnits = 30;
constexpr std::u16string_view kHiddenPrefix = u"***";
constexpr std::u16string_view kHiddenText = u"**********";

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// A button's picture leaves a unit free above and two below.
RECT RaisedBottom(RECT r, int unit) {
  // The top ends where it began and the bottom rises by two units: with unit 2, 100..150 becomes
  // 102..148 and then 100..146.
  InflateRect(&r, 0, -unit);
  OffsetRect(&r, 0, -unit);
  return r;
}

void DrawFrame(HDC dc, RECT r, int unit) {
  InflateRect(&r, -unit, -unit);
  DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
}

}  // namespace

// The length test comes before the prefix test, so a bare "***" is shown as it is while "***a" is
// masked. The mask has a fixed length and does not tell how long the hidden text is. Lengths count
// UTF-16 units: 30 stay whole, 31 become 30 plus the dots.
std::u16string MenuEntryText(std::u16string_view text) {
  text = text.substr(0, kMaxSettingTextLength);
  if (text.size() > kHiddenPrefix.size() && text.starts_with(kHiddenPrefix))
    return std::u16string(kHiddenText);
  if (text.size() > kMaxMenuTextUnits) return std::u16string(text.substr(0, kMaxMenuTextUnits)) + u"...";
  return std::u16string(text);
}

// Keeps the address of `items`, not a copy.
ListItemButton::ListItemButton(KeyboardHost* host, Kind kind, const std::vector<ListItem>& items,
                               int itemIndex, int index, bool sizeToCount)
    : UiElement(host),
      kind_(kind),
      items_(&items),
      itemIndex_(itemIndex),
      index_(index),
      sizeToCount_(sizeToCount) {}

// itemIndex_ stays -1 for an arrow, so Item() must not be called on one.
ListItemButton::ListItemButton(KeyboardHost* host, const std::vector<ListItem>& items, int direction)
    : UiElement(host), kind_(Kind::kArrow), items_(&items), direction_(direction) {}

// The arguments are ignored: the place follows from the kind, the index and the configuration.
// Each branch starts one row height down, leaving the top row free.
void ListItemButton::Layout(int /*x*/, int /*y*/, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int rowHeight = config.RowHeight();
  const int width = kGridColumns * config.ColumnWidth();
  const int unit = config.Unit();
  const int arrowLeft = width - kArrowColumnUnits * unit;
  RECT r{};
  switch (kind_) {
    case Kind::kPageItem: {
      // With the toolbar hidden the three columns share only the width left of the arrows. For
      // width 500 and unit 1 a cell is 464 / 3 = 154 wide instead of 166; the remainder stays
      // empty at the right.
      const int cellWidth = (config.Settings.ToolbarHidden ? arrowLeft : width) / 3;
      const int column = index_ % 3;
      const int row = index_ / 3;
      // Place 5 is column 2, row 1, so its top lies at twice the row height.
      r = {column * cellWidth, rowHeight + row * rowHeight, column * cellWidth + cellWidth,
           rowHeight + row * rowHeight + rowHeight};
      break;
    }
    case Kind::kArrow:
      // Each arrow is one and a half rows high, so the two together span the three rows of items.
      r = {arrowLeft, rowHeight, width, rowHeight + 3 * rowHeight / 2};
      if (direction_ == kLowerArrow) OffsetRect(&r, 0, 3 * rowHeight / 2);
      break;
    case Kind::kMenuEntry:
      if (Item().key) {
        GridCellRect(&r, index_);
        OffsetRect(&r, 0, rowHeight);
      } else {
        const int count = static_cast<int>(items_->size());
        // More entries than rows would fall below the key rows, out of reach.
        const int rows = sizeToCount_ ? count : std::max(kMenuRows, count);
        // With a row height of 40, two entries get 30 each, or 60 when sized to their count; six
        // get 20 either way.
        const int height = 3 * rowHeight / rows;
        r = {0, rowHeight + index_ * height, width, rowHeight + index_ * height + height};
      }
      break;
  }
  if (ConfigStore::IsLandscape()) OffsetRect(&r, config.LandscapeOffset(), 0);
  SetRect(r.left, r.top, r.right, r.bottom, false);
}

void ListItemButton::Paint(HWND /*window*/, HDC dc, const RECT* /*clip*/) {
  const int unit = ConfigStore::Instance()->Unit();
  switch (kind_) {
    case Kind::kPageItem:
      // Only the picture is shortened; rect_ keeps the full cell.
      PaintPageItem(dc, RaisedBottom(rect_, unit));
      return;
    case Kind::kArrow:
      PaintArrow(dc, RaisedBottom(rect_, unit));
      return;
    case Kind::kMenuEntry:
      if (Item().key) {
        PaintKeyEntry(dc);
      } else {
        PaintMenuEntry(dc, rect_);
      }
      return;
  }
}

void ListItemButton::PaintPageItem(HDC dc, RECT r) const {
  const ConfigStore& config = *ConfigStore::Instance();
  const std::u16string& label = Item().label;
  LanguageEngine* engine = host_->ActiveEngine();
  // The empty test must precede front(), and the engine may be null, which gives the normal font.
  const bool bigFont = config.Settings.BigChineseFont && engine && !engine->IsWestern() && !label.empty() &&
                       !IsAsciiLetter(label.front());
  SkinCache::Instance()->DrawLabel(dc, r, bigFont, 1, true, true, true, label.c_str(),
                                   static_cast<int>(label.size()), false);
  DrawFrame(dc, r, config.Unit());
}

void ListItemButton::PaintArrow(HDC dc, RECT r) const {
  const int unit = ConfigStore::Instance()->Unit();
  HDC arrows = SkinCache::Instance()->SharedImageDC(u"Resources\\PageTurnArrows.png");
  const int size = kArrowCellUnits * unit;
  // The image holds the upper arrow in its left cell and the lower one beside it; its pixel at (1,
  // 1) supplies the colour left out when drawing.
  const int sourceLeft = direction_ == kUpperArrow ? 0 : size;
  TransparentImage(dc, r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, size,
                   size, arrows, sourceLeft, 0, size, size, GetPixel(arrows, 1, 1));
  DrawFrame(dc, r, unit);
}

void ListItemButton::PaintKeyEntry(HDC dc) const {
  SkinCache& skin = *SkinCache::Instance();
  const int unit = ConfigStore::Instance()->Unit();
  RECT face = rect_;
  // A pressed key's face loses 14 units on each side and 10 at top and bottom; StretchBlt then
  // squeezes the same source picture into it.
  if (IsPressed()) InflateRect(&face, -14 * unit, -10 * unit);
  StretchBlt(dc, face.left, face.top, face.right - face.left, face.bottom - face.top, skin.KeyFaceBitmap(), 0,
             0, skin.LabelColumnWidth(false), rect_.bottom - rect_.top, SRCCOPY);
  const KeyObject& key = *Item().key;
  // A key without a glyph cell shows its text label instead.
  if (key.GlyphIndex() == kNoGlyphCell) {
    const std::u16string_view label = key.Label();
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    skin.DrawLabel(dc, face, true, 1, false, false, true, label.data(), static_cast<int>(label.size()),
                   false);
    SetBkMode(dc, previousMode);
    return;
  }
  const RECT glyph = skin.GlyphCellRect(key.GlyphIndex());
  int width = glyph.right - glyph.left;
  int height = glyph.bottom - glyph.top;
  // Only the target size is halved, so the whole glyph is drawn smaller: 40 x 30 becomes 20 x 15.
  // Centring on rect_ still fits the shrunken face, which has the same centre.
  if (IsPressed()) {
    width /= 2;
    height /= 2;
  }
  TransparentImage(dc, rect_.left + (rect_.right - rect_.left - width) / 2,
                   rect_.top + (rect_.bottom - rect_.top - height) / 2, width, height, skin.GlyphStrip(),
                   glyph.left, glyph.top, glyph.right - glyph.left, glyph.bottom - glyph.top,
                   GetPixel(skin.GlyphStrip(), 1, 1));
}

void ListItemButton::PaintMenuEntry(HDC dc, RECT r) const {
  const ListItem& item = Item();
  // The local string must live until DrawLabel returns, since only a pointer into it is passed.
  const std::u16string text = MenuEntryText(item.DisplayText());
  SkinCache::Instance()->DrawLabel(dc, r, false, 0, false, true, true, text.c_str(),
                                   static_cast<int>(text.size()), item.value != 0);
  DrawFrame(dc, r, ConfigStore::Instance()->Unit());
}
