/*
 * Draws three small bitmaps in memory and saves each as a PNG named after its number, 210, 222 or
 * 223. Each canvas starts filled with its key or mask colour, so whatever the drawing leaves
 * untouched keeps that colour. Saving stops at the first failure, and files written before it stay
 * in the folder.
 */
#include "tools/skingen/module_pictures.h"

#include "platform/images/png.h"
#include "tools/skingen/canvas.h"

namespace {

constexpr COLORREF kMarkKey = RGB(255, 255, 255);
constexpr COLORREF kIconMask = RGB(192, 192, 192);
constexpr int kMarkWidth = 10;  // 5 x 3 units at u = 2
constexpr int kMarkHeight = 6;

// The input panel's icon: a small key cap with a row of keys, centred in width x 16 pixels.
void PaintPanelIcon(Canvas& icon, const SkinPalette& colours) {
  // The cap is 14 pixels wide inside a 16-pixel square, hence the extra 1: left is 1 on the narrow
  // icon and 9 on the wide one, where the cap spans 9 to 23.
  const double left = (icon.Width() - 16) / 2.0 + 1;
  icon.FillRoundRect(left, 3, left + 14, 13, 2.5, colours["accent"]);
  for (int key = 0; key < 4; ++key)
    icon.Fill({static_cast<LONG>(left + 2 + key * 3), 6, static_cast<LONG>(left + 4 + key * 3), 8},
              colours["ink-on-accent"]);
  icon.Fill({static_cast<LONG>(left + 4), 9, static_cast<LONG>(left + 10), 11}, colours["ink-on-accent"]);
}

}  // namespace

bool WriteModulePictures(const SkinPalette& palette, const std::filesystem::path& folder,
                         std::string* error) {
  Canvas mark(kMarkWidth, kMarkHeight, kMarkKey);
  // A small triangle pointing down: the word goes on.
  mark.FillTriangle(1, 0.5, kMarkWidth - 1, 0.5, kMarkWidth / 2.0, kMarkHeight - 0.5, palette["accent-top"]);
  Canvas narrow(16, 16, kIconMask), wide(32, 16, kIconMask);
  PaintPanelIcon(narrow, palette);
  PaintPanelIcon(wide, palette);

  std::error_code made;
  // Taking an error code keeps a file system error from throwing here; the saves below decide the
  // result.
  std::filesystem::create_directories(folder, made);
  for (const auto& [id, canvas] : {std::pair<int, const Canvas*>{210, &mark}, {222, &narrow}, {223, &wide}}) {
    const std::filesystem::path path = folder / (std::to_string(id) + ".png");
    if (!SaveBitmapAsPng(canvas->Bitmap(), path.string())) {
      if (error != nullptr) *error = path.string() + ": cannot write the resource";
      return false;
    }
  }
  return true;
}
