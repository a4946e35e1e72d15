#pragma once
// Test images made by the builder from source text, held in memory and viewed like a mapped file.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/western/image_view.h"
#include "tools/dictbuild/image_builder.h"
#include "tools/dictbuild/source_text.h"

struct ImageFixture {
  explicit ImageFixture(std::string_view sourceText)
      : bytes(BuildImage(ReadSourceText(sourceText, "fixture"))) {}
  explicit ImageFixture(std::vector<std::uint8_t> imageBytes) : bytes(std::move(imageBytes)) {}

  ImageView View() { return ImageView(bytes.data(), bytes.size()); }

  std::vector<std::uint8_t> bytes;
};
