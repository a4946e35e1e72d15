#pragma once
// Test fixtures: surface descriptions written as text and compiled by the surface compiler's own
// code, so the tests read the same bytes the build ships.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface/surface_format.h"
#include "tools/glyphs/glyph_table.h"
#include "tools/surfacec/surface_text.h"

inline std::vector<std::uint8_t> CompileSurface(std::string_view text) {
  std::string error;
  static const std::optional<GlyphTable> glyphs =
      GlyphTable::Load(SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt", &error);
  EXPECT_TRUE(glyphs) << error;
  const std::optional<SurfaceFile> file =
      ParseSurfaceText(text, "fixture", glyphs.value_or(GlyphTable()), &error);
  EXPECT_TRUE(file) << error;
  return file ? SerializeSurfaceFile(*file).value_or(std::vector<std::uint8_t>())
              : std::vector<std::uint8_t>();
}

inline std::string AsString(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}
