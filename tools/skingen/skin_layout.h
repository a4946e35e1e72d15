#pragma once
// The skin's readable inputs (data/skins): its colours (palette.txt) and the images it is made
// of with their sizes in layout units (layout.txt). Each file's format is described at its top.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/gdi.h"

class SkinPalette {
 public:
  // Nullopt with "source:line: ..." for a malformed line or a colour named twice.
  static std::optional<SkinPalette> Parse(std::string_view text, const std::string& source,
                                          std::string* error);

  // Every colour the skin paints with has a name here; asking for another is a generator fault.
  COLORREF operator[](const std::string& name) const;
  const std::map<std::string, COLORREF>& Colours() const { return colours_; }

 private:
  std::map<std::string, COLORREF> colours_;
};

struct SizeFolder {
  std::string name;  // "landscape", "xsmall", ...
  int column = 0;    // units
  int row = 0;
};

struct SkinImage {
  std::string file;    // "style1.png"
  std::string folder;  // a size folder's name, empty for the images of "Resources" itself
  int cellWidth = 0;   // pixels at the unit the layout was resolved for
  int cellHeight = 0;
  int cells = 1;
  bool keyed = false;
  int Width() const { return cellWidth * cells; }
  int Height() const { return cellHeight; }
  // "landscape/btn1.png", or the file alone.
  std::string RelativePath() const { return folder.empty() ? file : folder + "/" + file; }
};

class SkinLayout {
 public:
  static std::optional<SkinLayout> Parse(std::string_view text, const std::string& source,
                                         std::string* error);

  // Every image in pixels at unit u, the images of "Resources" first, then those of each size
  // folder in the layout's order of folders.
  std::vector<SkinImage> Resolve(int unit) const;
  const std::vector<SizeFolder>& Folders() const { return folders_; }

 private:
  struct Entry {
    std::string file;
    int width = 0;
    int height = 0;
    int cells = 1;
    bool keyed = false;
    bool fixedPixels = false;
    bool half = false;  // sized: half a column wide
  };
  std::vector<Entry> images_;
  std::vector<Entry> sized_;
  std::vector<SizeFolder> folders_;
};

// Reads a whole file and parses it with Parse; nullopt with a message when either fails.
template <typename Parsed>
std::optional<Parsed> LoadSkinInput(const std::string& path, std::string* error);
