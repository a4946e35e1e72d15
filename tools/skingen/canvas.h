#pragma once
// A bitmap the generator paints on: a memory device context of the device's graphics, with the
// antialiased shapes a modern skin needs (rounded rectangles, discs, strokes, triangles) and text
// in the device's default face through DrawTextW, so the skin's letters are the keyboard's.

#include <functional>
#include <string_view>

#include "platform/graphics/gdi.h"
#include "platform/graphics/text.h"

struct TextStyle {
  int height = 0;  // character height in pixels
  LONG weight = FW_NORMAL;
};

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  void Fill(const RECT& rect, COLORREF colour);
  // Shapes in pixel coordinates (a pixel's centre is at +0.5), edges blended over what is there.
  void FillRoundRect(double left, double top, double right, double bottom, double radius, COLORREF colour);
  void FillDisc(double x, double y, double radius, COLORREF colour);
  void Stroke(double x0, double y0, double x1, double y1, double width, COLORREF colour);
  void FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, COLORREF colour);
  // Single-line text centred vertically in rect, and horizontally unless align says DT_LEFT.
  void Text(const RECT& rect, std::u16string_view text, const TextStyle& style, COLORREF colour,
            UINT align = DT_CENTER);
  // The smallest rectangle holding every pixel of rect that is not background; empty when none.
  RECT InkBounds(const RECT& rect, COLORREF background) const;
  // Copies from another canvas at its own size.
  void Copy(const Canvas& source, const RECT& from, int x, int y);
  // The same, squeezed to `width` columns (at most the source's width): each column blends the
  // source columns it covers, so the narrowed ink stays smooth.
  void CopyNarrowed(const Canvas& source, const RECT& from, int x, int y, int width);

 private:
  // Blends colour over every pixel of the box by how much of it (16 samples) lies inside.
  void FillCovered(double left, double top, double right, double bottom, COLORREF colour,
                   const std::function<bool(double, double)>& inside);

  int width_;
  int height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};
