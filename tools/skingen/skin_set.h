#pragma once
// The whole skin: every image of the layout painted at one unit, and written out either as the
// device keeps it installed ("Resources/landscape/btn1.png") or as the package ships it, each
// file with its resolution's suffix and, in a size folder, the folder's name last
// ("Resources/landscape/btn1.png.vga.landscape"), for the installer to keep one resolution.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/glyphs/glyph_table.h"
#include "tools/skingen/skin_layout.h"
#include "tools/skingen/skin_painter.h"

struct SkinInputs {
  SkinPalette palette;
  SkinLayout layout;
  GlyphTable glyphs;
};

// palette.txt and layout.txt of skinFolder, and the glyph table.
std::optional<SkinInputs> LoadSkinInputs(const std::filesystem::path& skinFolder,
                                         const std::filesystem::path& glyphTable, std::string* error);

// u = 1 for QVGA-class screens, 2 for VGA-class ones.
inline constexpr int kQvgaUnit = 1;
inline constexpr int kVgaUnit = 2;

std::optional<std::vector<PaintedImage>> PaintSkin(const SkinInputs& inputs, int unit, std::string* error);

// The file name of an image as installed (empty suffix) or shipped (".vga" / ".qvga").
std::string SkinFileName(const SkinImage& image, const std::string& resolutionSuffix);
// Writes the images below resources, making the size folders; false with a message on failure.
bool WriteSkin(const std::vector<PaintedImage>& images, const std::filesystem::path& resources,
               const std::string& resolutionSuffix, std::string* error);
