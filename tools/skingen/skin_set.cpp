/*
 * Turns a skin folder and a glyph table into painted images, and those into PNG files. Loading,
 * painting and writing are separate steps, run in that order, and each stops at its first failure.
 * A failed load or paint hands back nothing, while a failed write leaves the files written before
 * it in place.
 */
#include "tools/skingen/skin_set.h"

#include "platform/images/png.h"

std::optional<SkinInputs> LoadSkinInputs(const std::filesystem::path& skinFolder,
                                         const std::filesystem::path& glyphTable, std::string* error) {
  std::optional<SkinPalette> palette =
      LoadSkinInput<SkinPalette>((skinFolder / "palette.txt").string(), error);
  if (!palette) return std::nullopt;
  std::optional<SkinLayout> layout = LoadSkinInput<SkinLayout>((skinFolder / "layout.txt").string(), error);
  if (!layout) return std::nullopt;
  std::optional<GlyphTable> glyphs = GlyphTable::Load(glyphTable.string(), error);
  if (!glyphs) return std::nullopt;
  return SkinInputs{std::move(*palette), std::move(*layout), std::move(*glyphs)};
}

std::optional<std::vector<PaintedImage>> PaintSkin(const SkinInputs& inputs, int unit, std::string* error) {
  const SkinContext context{unit, inputs.palette, inputs.glyphs};
  std::vector<PaintedImage> images;
  for (const SkinImage& image : inputs.layout.Resolve(unit)) {
    std::optional<PaintedImage> painted = PaintSkinImage(image, context, error);
    if (!painted) return std::nullopt;
    images.push_back(std::move(*painted));
  }
  return images;
}

std::string SkinFileName(const SkinImage& image, const std::string& resolutionSuffix) {
  if (resolutionSuffix.empty()) return image.file;
  // "btn1.png" of folder "large" with ".vga" becomes "btn1.png.vga.large"; an image with no folder
  // ends at the resolution, without a trailing dot.
  return image.file + resolutionSuffix + (image.folder.empty() ? "" : "." + image.folder);
}

bool WriteSkin(const std::vector<PaintedImage>& images, const std::filesystem::path& resources,
               const std::string& resolutionSuffix, std::string* error) {
  for (const PaintedImage& painted : images) {
    const std::filesystem::path folder = resources / painted.image.folder;
    // Taking an error_code keeps this call from throwing; a folder that could not be made shows up
    // as the failed save below, which carries the message.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path path = folder / SkinFileName(painted.image, resolutionSuffix);
    if (!SaveBitmapAsPng(painted.canvas->Bitmap(), path.string())) {
      if (error != nullptr) *error = path.string() + ": cannot write the image";
      return false;
    }
  }
  return true;
}
