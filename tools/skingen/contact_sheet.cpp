/*
 * Lays the skin's images out on one labelled sheet, below a preview of the keyboard made from
 * them. A first pass collects placements and finds the height; the canvas is then created at that
 * height and a second pass draws on it. Strips too wide for the sheet are cut into numbered rows,
 * and the other images flow from left to right. Placements point into the caller's vector, so it
 * must stay unchanged until drawing ends.
 */
#include "tools/skingen/contact_sheet.h"

#include <algorithm>
#include <string>

#include "platform/text/utf16.h"
#include "tools/skingen/keyboard_preview.h"

namespace {

constexpr int kSheetWidth = 1200;
constexpr int kGap = 14;
constexpr int kLabelHeight = 18;
constexpr int kLabelWidth = 190;  // room for "landscape/effect2.png  128 x 56"
constexpr int kCellNumberHeight = 11;

// Where each piece of the sheet goes; measured first, then drawn on a sheet of the height found.
struct Placement {
  const PaintedImage* image;
  int firstCell;  // wrapped strips: the cells of this row
  int cellCount;
  int x;
  int y;
  bool labelled;
  bool numbered;
};

// 1200 less a gap on both sides leaves 1172 pixels.
constexpr int kRoom = kSheetWidth - 2 * kGap;

// A strip too wide for the sheet is cut into rows of whole cells.
bool IsWrapped(const SkinImage& image) { return image.Width() > kRoom; }

}  // namespace

std::unique_ptr<Canvas> PaintContactSheet(const std::vector<PaintedImage>& images,
                                          const SkinContext& context) {
  std::vector<Placement> placements;
  const int previewY = kGap + kLabelHeight;
  // x, y and rowHeight are the layout cursor. x equal to kGap means the current row is still
  // empty.
  int x = kGap, y = previewY + KeyboardPreviewHeight(context.unit) + kGap, rowHeight = 0;
  const auto newRow = [&] {
    // An empty row is not closed, so repeated calls add no blank space.
    if (x == kGap) return;
    x = kGap;
    y += rowHeight + kGap;
    rowHeight = 0;
  };
  std::string folder;
  for (const PaintedImage& painted : images) {
    const SkinImage& image = painted.image;
    if (IsWrapped(image)) {
      newRow();
      // Cells of 48 pixels fit 24 to a row, using 1152 of the 1172.
      const int perRow = kRoom / image.cellWidth;
      for (int first = 0; first < image.cells; first += perRow) {
        const int count = std::min(perRow, image.cells - first);
        placements.push_back(
            {&painted, first, count, kGap, y + (first == 0 ? kLabelHeight : 0), first == 0, true});
        // The first row is taller by its label, matching the shift given to its placement above.
        y += image.cellHeight + kCellNumberHeight + (first == 0 ? kLabelHeight : 0) + 2;
      }
      y += kGap;
      continue;
    }
    // A new folder begins on a fresh row. Images are taken in the order given, so those of one
    // folder stay together only if the caller groups them.
    if (image.folder != folder) {
      folder = image.folder;
      newRow();
    }
    // A narrow image still reserves the label's width, so its name does not run into the next one.
    const int width = std::max(image.Width(), kLabelWidth);
    if (x + width > kSheetWidth - kGap) newRow();
    placements.push_back({&painted, 0, image.cells, x, y + kLabelHeight, true, image.cells > 1});
    x += width + kGap;
    rowHeight =
        std::max(rowHeight, image.Height() + kLabelHeight + (image.cells > 1 ? kCellNumberHeight : 0));
  }
  // Closes the last row, so that y lies below everything placed before the height is taken from
  // it.
  newRow();

  const COLORREF panel = context.palette["panel"], label = context.palette["ink-secondary"];
  auto sheet = std::make_unique<Canvas>(kSheetWidth, y + kGap, panel);
  sheet->Text({kGap, kGap, kSheetWidth - kGap, previewY - 3}, u"the keyboard as these images compose it",
              {11, FW_NORMAL}, label, DT_LEFT);
  PaintKeyboardPreview(*sheet, kGap, previewY, images, context);
  for (const Placement& place : placements) {
    const PaintedImage& painted = *place.image;
    const SkinImage& image = painted.image;
    if (place.labelled) {
      const std::u16string name = Utf8ToUtf16(image.RelativePath() + "  " + std::to_string(image.Width()) +
                                              " x " + std::to_string(image.Height()));
      sheet->Text({place.x, place.y - kLabelHeight, kSheetWidth - kGap, place.y - 3}, name, {11, FW_NORMAL},
                  label, DT_LEFT);
    }
    const int width = place.cellCount * image.cellWidth;
    const int sourceX = place.firstCell * image.cellWidth;
    // Pixels of the key colour are left out, letting the panel show through; other images are
    // copied whole.
    if (image.keyed) {
      TransparentImage(sheet->Dc(), place.x, place.y, width, image.Height(), painted.canvas->Dc(), sourceX, 0,
                       width, image.Height(), painted.key);
    } else {
      BitBlt(sheet->Dc(), place.x, place.y, width, image.Height(), painted.canvas->Dc(), sourceX, 0, SRCCOPY);
    }
    if (!place.numbered) continue;
    // The number boxes are 20 pixels wide and would collide over narrow cells. At 15 pixels a
    // cell, every fourth number leaves 60 between centres.
    const int step = image.cellWidth >= 24 ? 1 : 4;  // narrow glyph cells: every fourth number
    for (int cell = 0; cell < place.cellCount; cell += step) {
      const int left = place.x + cell * image.cellWidth + image.cellWidth / 2;
      // Numbers count from the start of the strip, not of the row: with 24 cells to a row, the
      // second begins at 24.
      const std::u16string number = Utf8ToUtf16(std::to_string(place.firstCell + cell));
      sheet->Text(
          {left - 10, place.y + image.Height(), left + 10, place.y + image.Height() + kCellNumberHeight},
          number, {9, FW_NORMAL}, label);
    }
  }
  return sheet;
}
