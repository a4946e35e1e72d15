/*
 * Turns the palette and layout texts into checked tables, and the layout into a list of images
 * measured in pixels. Both parsers walk the lines as tokens and give up at the first bad one,
 * naming its source and line. The layout keeps plain images, sized images and folders in separate
 * lists, and only Resolve combines the last two, so folder and sized lines may come in any order.
 * The loader reads a file and hands its text to the parser of the type asked for.
 */
#include "tools/skingen/skin_layout.h"

#include <set>

#include "tools/text_lines/text_lines.h"

namespace {

// Sides are small: the longest strip is a few hundred cells of at most 48 units.
constexpr std::uint32_t kMaxSide = 512;
constexpr std::uint32_t kMaxCells = 1024;

// Zero is refused as well as anything above the limit, so an accepted side or count is at least 1
// and always fits an int.
std::optional<int> ParseSide(std::string_view token, std::uint32_t limit = kMaxSide) {
  const std::optional<std::uint32_t> value = ParseNumberToken(token);
  if (!value || *value == 0 || *value > limit) return std::nullopt;
  return static_cast<int>(*value);
}

// The length of 8 demands exactly six digits after 0x. A COLORREF holds red in its lowest byte, so
// the bytes are taken apart and put together again: 0x1C1F24 becomes 0x00241F1C.
std::optional<COLORREF> ParseColour(std::string_view token) {
  if (token.size() != 8 || !token.starts_with("0x")) return std::nullopt;
  const std::optional<std::uint32_t> value = ParseNumberToken(token);
  if (!value) return std::nullopt;
  return RGB(static_cast<BYTE>(*value >> 16), static_cast<BYTE>(*value >> 8), static_cast<BYTE>(*value));
}

std::optional<bool> ParseKeyed(std::string_view token) {
  if (token == "keyed") return true;
  if (token == "opaque") return false;
  return std::nullopt;
}

}  // namespace

std::optional<SkinPalette> SkinPalette::Parse(std::string_view text, const std::string& source,
                                              std::string* error) {
  SkinPalette palette;
  for (const TextLine& line : SplitTextLines(text)) {
    const std::vector<std::string>& t = line.tokens;
    // The token count is tested first, so t[0] and t[2] are read only when they exist.
    const std::optional<COLORREF> colour =
        t.size() == 3 && t[0] == "colour" ? ParseColour(t[2]) : std::nullopt;
    if (!colour) {
      if (error != nullptr) *error = LineError(source, line.number, "expected: colour <name> 0xRRGGBB");
      return std::nullopt;
    }
    // emplace keeps the first colour and reports false when the name is already there.
    if (!palette.colours_.emplace(t[1], *colour).second) {
      if (error != nullptr) *error = LineError(source, line.number, "colour named twice");
      return std::nullopt;
    }
  }
  return palette;
}

// at() throws std::out_of_range for an unknown name instead of adding a black entry.
COLORREF SkinPalette::operator[](const std::string& name) const { return colours_.at(name); }

std::optional<SkinLayout> SkinLayout::Parse(std::string_view text, const std::string& source,
                                            std::string* error) {
  SkinLayout layout;
  std::set<std::string> files, folders;
  for (const TextLine& line : SplitTextLines(text)) {
    const auto fail = [&](std::string_view message) {
      if (error != nullptr) *error = LineError(source, line.number, message);
      return std::nullopt;
    };
    const std::vector<std::string>& t = line.tokens;
    // t[0] is read without a size check, so SplitTextLines must not hand over a line that has no
    // tokens.
    if (t[0] == "folder") {
      const std::optional<int> column = t.size() == 4 ? ParseSide(t[2]) : std::nullopt;
      const std::optional<int> row = t.size() == 4 ? ParseSide(t[3]) : std::nullopt;
      if (!column || !row) return fail("expected: folder <name> <column> <row>");
      if (!folders.insert(t[1]).second) return fail("folder named twice");
      layout.folders_.push_back({t[1], *column, *row});
      continue;
    }
    Entry entry;
    // A wrong number of tokens falls through to the general message at the end; the right number
    // with a bad value gets the format of an image line.
    if (t[0] == "image" && (t.size() == 5 || (t.size() == 7 && t[5] == "cells"))) {
      const std::optional<int> width = ParseSide(t[2]), height = ParseSide(t[3]);
      const std::optional<bool> keyed = ParseKeyed(t[4]);
      const std::optional<int> cells = t.size() == 7 ? ParseSide(t[6], kMaxCells) : 1;
      if (!width || !height || !keyed || !cells)
        return fail("expected: image <file> <width> <height> keyed|opaque [cells <n>]");
      entry = {t[1], *width, *height, *cells, *keyed};
    } else if (t[0] == "pixels" && t.size() == 4) {
      const std::optional<int> width = ParseSide(t[2]), height = ParseSide(t[3]);
      if (!width || !height) return fail("expected: pixels <file> <width> <height>");
      // The members left out keep their defaults: one cell, not keyed.
      entry = {t[1], *width, *height};
      entry.fixedPixels = true;
    } else if (t[0] == "sized" && t.size() == 4 && (t[2] == "whole" || t[2] == "half")) {
      const std::optional<bool> keyed = ParseKeyed(t[3]);
      if (!keyed) return fail("expected: sized <file> whole|half keyed|opaque");
      entry.file = t[1];
      entry.keyed = *keyed;
      entry.half = t[2] == "half";
    } else {
      return fail("expected an image, pixels, folder or sized line");
    }
    // One set serves image, pixels and sized lines, so a file name can be used by only one of
    // them.
    if (!files.insert(entry.file).second) return fail("image named twice");
    (t[0] == "sized" ? layout.sized_ : layout.images_).push_back(entry);
  }
  return layout;
}

std::vector<SkinImage> SkinLayout::Resolve(int unit) const {
  std::vector<SkinImage> images;
  for (const Entry& entry : images_) {
    const int scale = entry.fixedPixels ? 1 : unit;
    images.push_back({entry.file, "", entry.width * scale, entry.height * scale, entry.cells, entry.keyed});
  }
  for (const SizeFolder& folder : folders_) {
    for (const Entry& entry : sized_) {
      // The column is halved in whole units before scaling: 45 units give 22, which is 44 pixels
      // at unit 2.
      const int width = entry.half ? folder.column / 2 : folder.column;
      images.push_back({entry.file, folder.name, width * unit, folder.row * unit, 1, entry.keyed});
    }
  }
  return images;
}

template <typename Parsed>
std::optional<Parsed> LoadSkinInput(const std::string& path, std::string* error) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    if (error != nullptr) *error = path + ": cannot read the file";
    return std::nullopt;
  }
  return Parsed::Parse(*text, path, error);
}
// The template's body is visible only in this source file, so each type that callers load must be
// instantiated here or the link fails.
template std::optional<SkinPalette> LoadSkinInput<SkinPalette>(const std::string&, std::string*);
template std::optional<SkinLayout> LoadSkinInput<SkinLayout>(const std::string&, std::string*);
