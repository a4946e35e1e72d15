/*
 * Finds the picture for an image by its file name, runs its paint function on a new canvas and,
 * for a keyed image, cuts out the background. A keyed image has its cells filled with a surface
 * colour before painting, so edges blend towards it; afterwards the pixels still in that colour
 * are changed to the key. Opaque images are returned as painted. Any failure gives nullopt and a
 * message that starts with the image's path.
 */
#include "tools/skingen/skin_painter.h"

#include <functional>
#include <string_view>
#include <type_traits>

#include "tools/skingen/skin_pictures.h"

namespace {

using Paint = std::function<void(Canvas&, const SkinImage&, const SkinContext&)>;

// An empty surface marks an opaque picture. The views point at string literals, so they stay valid
// as long as the static table.
struct Picture {
  std::string_view file;
  Paint paint;
  // Keyed images: the colour they are drawn on, and from cell splitCell on another one.
  std::string_view surface = {};
  std::string_view laterSurface = {};
  int splitCell = 0;
};

// Built on the first call and shared by later ones. It stores colour names rather than colours,
// because the palette arrives only with each context.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = [] {
    // The names are captured by copy, since the returned function runs long after this call has
    // ended.
    const auto glyphs = [](bool large, std::string ink, std::string surface) {
      return [=](Canvas& canvas, const SkinImage& image, const SkinContext& context) {
        (large ? PaintLargeGlyphs : PaintSmallGlyphs)(canvas, image, context, context.palette[ink],
                                                      context.palette[surface]);
      };
    };
    const auto face = [](std::string colour, std::string top) {
      return [=](Canvas& canvas, const SkinImage&, const SkinContext& context) {
        PaintKeyFace(canvas, context, context.palette[colour], context.palette[top]);
      };
    };
    const auto withContext = [](void (*paint)(Canvas&, const SkinContext&)) {
      return [=](Canvas& canvas, const SkinImage&, const SkinContext& context) { paint(canvas, context); };
    };
    // Adapts painters of two shapes, with and without the image parameter. The choice is made at
    // compile time, as the call that does not fit would not compile.
    const auto flagged = [](auto paint, bool flag) {
      return [=](Canvas& canvas, const SkinImage& image, const SkinContext& context) {
        if constexpr (std::is_invocable_v<decltype(paint), Canvas&, const SkinContext&, bool>) {
          paint(canvas, context, flag);
        } else {
          paint(canvas, image, context, flag);
        }
      };
    };
    return std::vector<Picture>{
        {"indics.png", withContext(PaintColours)},
        {"style1.png", glyphs(true, "ink", "key"), "key"},
        {"style2.png", glyphs(false, "ink-secondary", "key"), "key"},
        {"highlight.png", glyphs(true, "ink-on-accent", "accent"), "accent"},
        {"highlight2.png", glyphs(true, "picked", "key"), "key"},
        {"sym_special.png", PaintSymbolIcons, "key"},
        // Cells 0..2 mark the space control, 3..5 the candidate bar's backspace.
        {"elements.png", PaintElements, "key", "function-key", 3},
        {"topelem.png", flagged(PaintFunctionIcons, false), "function-key"},
        {"toph.png", flagged(PaintFunctionIcons, true), "function-key-current"},
        {"top_normal.png", flagged(PaintFunctionKey, false)},
        {"top_highlight.png", flagged(PaintFunctionKey, true)},
        {"bk_bk.png", withContext(PaintBackspaceBackground)},
        {"lang.png", PaintLanguageIcons},
        {"tl_itms.png", PaintToolbarIcons},
        {"tl_bk.png", PaintToolbarBackgrounds},
        {"PageTurnArrows.png", PaintPageTurnArrows, "key"},
        {"Option_checked.png", flagged(PaintCheckBox, true), "panel"},
        {"Option_unchecked.png", flagged(PaintCheckBox, false), "panel"},
        {"more.png", withContext(PaintMoreButton), "function-key"},
        {"modi.png", withContext(PaintUndoButton)},
        {"btn2.png", face("key", "key-top")},
        {"btn1.png", face("key", "key-top")},
        {"space.png", face("key", "key-top")},
        {"effect.png", face("accent", "accent-top")},
        {"effect2.png", face("accent", "accent-top")},
    };
  }();
  return pictures;
}

}  // namespace

// Flips the lowest bit of blue, so the key always differs from the surface: blue 0x24 becomes
// 0x25, and 0x25 becomes 0x24.
COLORREF KeyColourFor(COLORREF surface) { return surface ^ RGB(0, 0, 1); }

// Cells lie side by side in one row, and the right edge is exclusive: with cells 30 pixels wide,
// cell 2 covers x from 60 to 89.
RECT CellRect(const SkinImage& image, int index) {
  return {index * image.cellWidth, 0, (index + 1) * image.cellWidth, image.cellHeight};
}

std::optional<PaintedImage> PaintSkinImage(const SkinImage& image, const SkinContext& context,
                                           std::string* error) {
  const auto fail = [&](const std::string& message) {
    if (error != nullptr) *error = image.RelativePath() + ": " + message;
    return std::nullopt;
  };
  const Picture* picture = nullptr;
  for (const Picture& candidate : Pictures()) {
    if (candidate.file == image.file) picture = &candidate;
  }
  if (picture == nullptr) return fail("the generator has no picture of this image");
  // Without this check a keyed image could reach surfaceOf with no colour name to look up.
  if (image.keyed != !picture->surface.empty())
    return fail("the layout and the picture disagree on its colour key");

  // For elements.png this gives "key" for cells 0 to 2 and "function-key" from cell 3 on.
  const auto surfaceOf = [&](int cell) {
    const bool later = !picture->laterSurface.empty() && cell >= picture->splitCell;
    return context.palette[std::string(later ? picture->laterSurface : picture->surface)];
  };
  PaintedImage painted{image, 0, std::make_unique<Canvas>(image.Width(), image.Height(), RGB(0, 0, 0))};
  Canvas& canvas = *painted.canvas;
  if (image.keyed) {
    for (int cell = 0; cell < image.cells; ++cell) canvas.Fill(CellRect(image, cell), surfaceOf(cell));
  }
  picture->paint(canvas, image, context);
  if (!image.keyed) return painted;

  // An image has one key, derived from the first cell's surface even where later cells are drawn
  // on another colour.
  painted.key = KeyColourFor(surfaceOf(0));
  for (int cell = 0; cell < image.cells; ++cell) {
    const RECT rect = CellRect(image, cell);
    const COLORREF surface = surfaceOf(cell);
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        const COLORREF pixel = canvas.At(x, y);
        // This test comes before the replacement and each pixel is visited once, so pixels already
        // changed to the key are not mistaken for painted ones. Anything painted in exactly the
        // surface colour, such as the cross in the backspace tag, is cut out along with the
        // background.
        if (pixel == painted.key) return fail("a visible pixel has the colour key");
        if (pixel == surface) SetPixel(canvas.Dc(), x, y, painted.key);
      }
    }
  }
  // The key is looked up at this pixel, so a picture must leave it unpainted.
  if (canvas.At(1, 1) != painted.key) return fail("pixel (1,1) is not the colour key");
  return painted;
}
