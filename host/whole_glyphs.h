#pragma once
// For the screen tests: tells whether the keys on a screenshot show whole glyphs of the skin made
// for the screen's resolution. A key is a connected area of the key-face colour; the ink on it
// falls into shapes (pixels near the ink colour, joined at edges and corners). Every shape of a
// whole glyph or icon is one of the shapes of the skin's images; a glyph drawn from a skin of the
// other resolution shows pieces of glyph cells, shapes no image of the right skin holds. A glyph
// partly drawn over by a neighbour (a small symbol over a letter's tail) still counts as whole
// when it lacks only a few pixels of a learnt shape and has none it lacks.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"

class WholeGlyphs {
 public:
  // The key-face and ink colours of the skin.
  WholeGlyphs(COLORREF key, COLORREF ink) : key_(key), ink_(ink) {}

  // Learns the shapes of every PNG below the folder whose name holds the text (".qvga", ".vga").
  // Returns how many images it read.
  int LearnImages(const std::filesystem::path& folder, const std::string& nameHolds) {
    int images = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.find(".png") == std::string::npos ||
          name.find(nameHolds) == std::string::npos)
        continue;
      const HBITMAP image = LoadPngFile(entry.path().string());
      const std::optional<BitmapPixelView> pixels = image ? BitmapPixels(image) : std::nullopt;
      if (pixels) {
        for (Shape& shape : Shapes(*pixels, {0, 0, pixels->width, pixels->height}))
          known_.insert(std::move(shape));
        ++images;
      }
      DeleteObject(image);
    }
    return images;
  }

  struct Keys {
    int keys = 0;               // key faces of at least the least size
    int shapes = 0;             // ink shapes on them
    std::vector<RECT> cut;      // the keys with a shape no learnt image holds
    std::vector<RECT> spilled;  // the keys with ink that reaches their face's edge, out of the key
  };
  // The keys of the screen at least minSide pixels each way, the ones that show ink no whole
  // glyph makes, and the ones whose ink does not stay inside their face.
  Keys Check(const BitmapPixelView& screen, int minSide) const {
    Keys keys;
    for (const RECT& face : KeyFaces(screen, minSide)) {
      ++keys.keys;
      bool whole = true;
      for (const Shape& shape : Shapes(screen, face)) {
        ++keys.shapes;
        whole = whole && IsKnown(shape);
      }
      if (!whole) keys.cut.push_back(face);
      if (Spills(screen, face)) keys.spilled.push_back(face);
    }
    return keys;
  }

  // The bounding rectangles of the areas of exactly the key colour.
  std::vector<RECT> KeyFaces(const BitmapPixelView& screen, int minSide) const {
    std::vector<RECT> faces;
    const RECT whole{0, 0, screen.width, screen.height};
    for (const std::vector<POINT>& area :
         Areas(screen, whole, false, [this](COLORREF c) { return c == key_; })) {
      RECT box{screen.width, screen.height, 0, 0};
      for (const POINT& p : area)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
               std::max(box.bottom, p.y + 1)};
      if (box.right - box.left >= minSide && box.bottom - box.top >= minSide) faces.push_back(box);
    }
    return faces;
  }

  // How far apart two colours are: the sum of their channels' differences.
  static int Distance(COLORREF a, COLORREF b) {
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) + std::abs(int(GetGValue(a)) - int(GetGValue(b))) +
           std::abs(int(GetBValue(a)) - int(GetBValue(b)));
  }

 private:
  // The pixels of one shape, from its top left, in order.
  using Shape = std::set<std::pair<int, int>>;

  // Overdrawn pixels a whole glyph may lack.
  static constexpr std::size_t kOverdrawnPixels = 3;

  bool IsKnown(const Shape& shape) const {
    if (known_.count(shape) != 0) return true;
    for (const Shape& candidate : known_) {
      if (candidate.size() <= shape.size() || candidate.size() > shape.size() + kOverdrawnPixels) continue;
      // The shape's pixels at every offset inside the candidate's extent.
      for (const auto& [dx, dy] : candidate) {
        bool inside = true;
        for (const auto& [x, y] : shape) {
          if (candidate.count({x + dx - shape.begin()->first, y + dy - shape.begin()->second}) == 0) {
            inside = false;
            break;
          }
        }
        if (inside) return true;
      }
    }
    return false;
  }

  // Whether anything drawn on the key (a glyph, or a hint in a dimmer ink) comes to its face's
  // edge or beyond: the ring of pixels on the face's outermost rows and columns and just outside
  // them holds nothing half as bright as the ink.
  bool Spills(const BitmapPixelView& screen, const RECT& face) const {
    const int drawn = Distance(ink_, key_) / 2;
    const auto bright = [&](LONG x, LONG y) {
      return x >= 0 && y >= 0 && x < screen.width && y < screen.height &&
             Distance(screen.pixels[std::size_t(y) * screen.width + x], key_) > drawn;
    };
    for (LONG x = face.left; x < face.right; ++x) {
      for (const LONG y : {face.top - 1, face.top, face.bottom - 1, face.bottom}) {
        if (bright(x, y)) return true;
      }
    }
    for (LONG y = face.top; y < face.bottom; ++y) {
      for (const LONG x : {face.left - 1, face.left, face.right - 1, face.right}) {
        if (bright(x, y)) return true;
      }
    }
    return false;
  }

  // Far nearer the ink than the key face: the blended edges of strokes, which depend on what
  // was under them, are left out.
  bool Inked(COLORREF pixel) const { return 2 * Distance(pixel, ink_) < Distance(pixel, key_); }

  // The connected areas of pixels that pass `take`, within the rectangle, as pixel lists.
  template <typename Take>
  static std::vector<std::vector<POINT>> Areas(const BitmapPixelView& pixels, const RECT& within,
                                               bool corners, Take take) {
    const int width = within.right - within.left;
    const int height = within.bottom - within.top;
    std::vector<bool> seen(std::size_t(width) * height);
    const auto taken = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < width && y < height && !seen[std::size_t(y) * width + x] &&
             take(pixels.pixels[std::size_t(within.top + y) * pixels.width + within.left + x]);
    };
    std::vector<std::vector<POINT>> areas;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!taken(x, y)) continue;
        std::vector<POINT> area;
        std::vector<POINT> pending{{x, y}};
        seen[std::size_t(y) * width + x] = true;
        while (!pending.empty()) {
          const POINT at = pending.back();
          pending.pop_back();
          area.push_back(at);
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
              if (!taken(at.x + dx, at.y + dy)) continue;
              seen[std::size_t(at.y + dy) * width + at.x + dx] = true;
              pending.push_back({at.x + dx, at.y + dy});
            }
          }
        }
        areas.push_back(std::move(area));
      }
    }
    return areas;
  }

  std::vector<Shape> Shapes(const BitmapPixelView& pixels, const RECT& within) const {
    std::vector<Shape> shapes;
    for (const std::vector<POINT>& area :
         Areas(pixels, within, true, [this](COLORREF c) { return Inked(c); })) {
      LONG left = area[0].x, top = area[0].y;
      for (const POINT& p : area) left = std::min(left, p.x), top = std::min(top, p.y);
      Shape shape;
      for (const POINT& p : area) shape.insert({p.x - left, p.y - top});
      shapes.push_back(std::move(shape));
    }
    return shapes;
  }

  COLORREF key_;
  COLORREF ink_;
  std::set<Shape> known_;
};
