#pragma once
// One font of the device's default face at one size: its vertical metrics, the advance of each
// character and its rendered coverage, through FreeType. Advances are the face's unhinted ones
// rounded to whole pixels, so measuring depends only on the font file; drawing places glyphs at
// exactly the measured advances.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/text.h"

class FontFace {
 public:
  struct Glyph {
    int advance = 0;
    int left = 0;  // of the coverage, from the pen position
    int top = 0;   // of the coverage, above the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;  // 0 (none) .. 255 (full), row by row
  };

  // Null when the default face cannot be found or read (reported once on stderr).
  static std::shared_ptr<FontFace> Open(const LOGFONTW& logFont);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int Ascent() const { return ascent_; }
  int Height() const { return height_; }
  // The glyph of a code point; a character the face lacks gets its missing-glyph box.
  const Glyph& GlyphOf(char32_t codePoint);

  // The host file of the default face, empty when none is installed.
  static const std::string& DefaultFaceFile();

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int ascent_ = 0;
  int height_ = 0;
};

// The cell height of a font asked for with height 0, the device's default size: 13 pixels for
// each 240 pixels of the screen's shorter side, as the screen is when the font is first
// used.
int DefaultFontCellHeight();
