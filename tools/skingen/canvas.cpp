/*
 * Paints antialiased shapes, text and copied pixels on a bitmap that stays selected in a memory
 * device context for the canvas's lifetime. The shape methods work out a bounding box and an
 * inside test, then hand both to FillCovered, which samples the pixels and blends the edges. Text
 * and plain copies go straight to GDI. Results depend on drawing order, because edge blending
 * reads back what is already on the bitmap.
 */
#include "tools/skingen/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamplesPerSide = 4;

// Weighted mean of two colours, channel by channel. Adding samples / 2 rounds to nearest: 255 over
// 0 with 4 of 16 samples covered gives (1020 + 8) / 16 = 64.
COLORREF Blend(COLORREF under, COLORREF over, int covered, int samples) {
  const auto channel = [&](BYTE a, BYTE b) {
    return static_cast<BYTE>((a * (samples - covered) + b * covered + samples / 2) / samples);
  };
  return RGB(channel(GetRValue(under), GetRValue(over)), channel(GetGValue(under), GetGValue(over)),
             channel(GetBValue(under), GetBValue(over)));
}

double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = dx * dx + dy * dy;
  // t is the position of the nearest point along the segment, held between its two ends. A segment
  // of no length is treated as a point, which avoids a division by zero.
  const double t = length == 0 ? 0 : std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

}  // namespace

// The initialisers depend on the order of the fields in the class: the bitmap needs the context,
// and selecting it needs both. The object selected before is kept for the destructor to put back.
Canvas::Canvas(int width, int height, COLORREF fill)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(CreateCompatibleBitmap(dc_, width, height)),
      previous_(SelectObject(dc_, AsGdiObject(bitmap_))) {
  Fill({0, 0, width, height}, fill);
  SetBkMode(dc_, TRANSPARENT);
}

Canvas::~Canvas() {
  // A bitmap cannot be deleted properly while it is selected in a context, so the earlier object
  // goes back first.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void Canvas::Fill(const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc_, &rect, brush);
  DeleteObject(brush);
}

void Canvas::FillCovered(double left, double top, double right, double bottom, COLORREF colour,
                         const std::function<bool(double, double)>& inside) {
  // The box is widened to whole pixels and clipped to the canvas, so shapes may hang over the
  // edges or lie wholly outside.
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(right)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)));
  constexpr int samples = kSamplesPerSide * kSamplesPerSide;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in both directions, which keeps them
          // symmetrical about its centre.
          covered += inside(x + (sx + 0.5) / kSamplesPerSide, y + (sy + 0.5) / kSamplesPerSide) ? 1 : 0;
        }
      }
      // Full cover needs no blending, so the slower read of the old pixel is left to the edges.
      if (covered == samples) {
        SetPixel(dc_, x, y, colour);
      } else if (covered > 0) {
        SetPixel(dc_, x, y, Blend(GetPixel(dc_, x, y), colour, covered, samples));
      }
    }
  }
}

void Canvas::FillRoundRect(double left, double top, double right, double bottom, double radius,
                           COLORREF colour) {
  // Limits the radius to half the shorter side, which also keeps the bounds of the clamps below in
  // order. A 40 x 20 box asked for radius 15 gets 10 and becomes a pill.
  radius = std::min({radius, (right - left) / 2, (bottom - top) / 2});
  FillCovered(left, top, right, bottom, colour, [=](double x, double y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    // (cx, cy) is the nearest point of the rectangle inset by the radius. Being within the radius
    // of it rounds the corners and leaves the sides straight.
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    return std::hypot(x - cx, y - cy) <= radius;
  });
}

void Canvas::FillDisc(double x, double y, double radius, COLORREF colour) {
  FillCovered(x - radius, y - radius, x + radius, y + radius, colour,
              [=](double px, double py) { return std::hypot(px - x, py - y) <= radius; });
}

// Takes in the points within half the width of the segment, so the ends are round and a stroke
// between equal points is a disc.
void Canvas::Stroke(double x0, double y0, double x1, double y1, double width, COLORREF colour) {
  const double half = width / 2;
  FillCovered(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
              std::max(y0, y1) + half, colour,
              [=](double x, double y) { return SegmentDistance(x, y, x0, y0, x1, y1) <= half; });
}

void Canvas::FillTriangle(double x0, double y0, double x1, double y1, double x2, double y2, COLORREF colour) {
  // The sign tells on which side of the line from a to b the point lies, and zero means on it.
  // Accepting three equal signs of either kind lets the corners come in clockwise or anticlockwise
  // order.
  const auto side = [](double ax, double ay, double bx, double by, double x, double y) {
    return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
  };
  FillCovered(std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}), std::max({y0, y1, y2}),
              colour, [=](double x, double y) {
                const double a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y),
                             c = side(x2, y2, x0, y0, x, y);
                return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
              });
}

void Canvas::Text(const RECT& rect, std::u16string_view text, const TextStyle& style, COLORREF colour,
                  UINT align) {
  LOGFONTW logFont{};
  // A negative height asks GDI for the character height; a positive one would mean the cell
  // height, which includes internal leading.
  logFont.lfHeight = -style.height;
  logFont.lfWeight = style.weight;
  logFont.lfQuality = ANTIALIASED_QUALITY;
  HFONT font = CreateFontIndirectW(&logFont);
  HFONT previousFont = SelectObject(dc_, font);
  SetTextColor(dc_, colour);
  RECT box = rect;
  DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &box,
            align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  // The font must be out of the context before it is deleted.
  SelectObject(dc_, previousFont);
  DeleteObject(font);
}

RECT Canvas::InkBounds(const RECT& rect, COLORREF background) const {
  // Starts inside out, so the first ink pixel sets all four sides: one at (5, 7) gives {5, 7, 6,
  // 8}. If none is found, left stays at or beyond right and the result is empty.
  RECT ink{rect.right, rect.bottom, rect.left, rect.top};
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (At(x, y) == background) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max<LONG>(ink.right, x + 1),
             std::max<LONG>(ink.bottom, y + 1)};
    }
  }
  return ink.left < ink.right ? ink : RECT{};
}

void Canvas::Copy(const Canvas& source, const RECT& from, int x, int y) {
  BitBlt(dc_, x, y, from.right - from.left, from.bottom - from.top, source.dc_, from.left, from.top, SRCCOPY);
}

void Canvas::CopyNarrowed(const Canvas& source, const RECT& from, int x, int y, int width) {
  const int sourceWidth = from.right - from.left;
  // A width at or above the source's copies the pixels unstretched, leaving any extra columns
  // untouched.
  if (width >= sourceWidth) {
    Copy(source, from, x, y);
    return;
  }
  if (width <= 0) return;
  // Source columns per target column. Narrowing 30 to 20 gives 1.5: target column 0 takes source
  // column 0 whole and half of column 1. The weights add up to the scale, so dividing by it
  // restores the brightness.
  const double scale = static_cast<double>(sourceWidth) / width;
  for (int row = from.top; row < from.bottom; ++row) {
    for (int column = 0; column < width; ++column) {
      // Source columns [begin, end) fall on this column, the end ones in part.
      const double begin = column * scale, end = (column + 1) * scale;
      double red = 0, green = 0, blue = 0;
      for (int s = static_cast<int>(begin); s < end && s < sourceWidth; ++s) {
        const double weight = std::min<double>(s + 1, end) - std::max<double>(s, begin);
        const COLORREF pixel = source.At(from.left + s, row);
        red += weight * GetRValue(pixel);
        green += weight * GetGValue(pixel);
        blue += weight * GetBValue(pixel);
      }
      const auto channel = [scale](double sum) { return static_cast<BYTE>(std::lround(sum / scale)); };
      SetPixel(dc_, x + column, y + row - from.top, RGB(channel(red), channel(green), channel(blue)));
    }
  }
}
