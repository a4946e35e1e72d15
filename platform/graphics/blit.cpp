// Copies between device contexts: straight, stretched, and stretched with a colour key.

#include <optional>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/graphics/gdi_objects.h"

namespace {

struct Area {
  int x, y, width, height;
};

// The source offset sampled by destination offset i when `source` pixels span `destination` ones:
// the source pixel under the destination pixel's centre.
int Sample(int i, int source, int destination) {
  return static_cast<int>((2LL * i + 1) * source / (2LL * destination));
}

// One axis of a copy, in surface pixels: the span that may be touched, where the copy starts and
// how many pixels it covers.
struct Span {
  LONG begin, end, start;
  int length;
};

// For each pixel of the target span, the source pixel it reads, or -1 where that lies outside the
// source's span.
std::vector<int> SourceLines(Span target, Span source) {
  std::vector<int> lines;
  lines.reserve(target.end - target.begin);
  for (LONG t = target.begin; t < target.end; ++t) {
    const LONG s = source.start + Sample(static_cast<int>(t - target.start), source.length, target.length);
    lines.push_back(s >= source.begin && s < source.end ? static_cast<int>(s) : -1);
  }
  return lines;
}

BOOL Copy(HDC destinationHandle, Area to, HDC sourceHandle, Area from, std::optional<COLORREF> key) {
  auto destination = FindDeviceContext(destinationHandle);
  auto source = FindDeviceContext(sourceHandle);
  if (!destination || !source) return FALSE;
  if (to.width < 0 || to.height < 0 || from.width < 0 || from.height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const RECT target = destination->ToDrawable({to.x, to.y, to.x + to.width, to.y + to.height});
  if (IsRectEmpty(&target) || from.width == 0 || from.height == 0) return TRUE;

  // A copy within one bitmap reads the pixels as they were before it.
  const bool sameBitmap = destination->surface == source->surface;
  const std::vector<COLORREF> snapshot = sameBitmap ? source->surface->pixels : std::vector<COLORREF>();
  const Bitmap& reading = *source->surface;
  const auto sourcePixel = [&](int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * reading.width + x;
    return sameBitmap ? snapshot[at] : reading.pixels[at];
  };

  const std::vector<int> columns =
      SourceLines({target.left, target.right, to.x + destination->origin.x, to.width},
                  {source->clip.left, source->clip.right, from.x + source->origin.x, from.width});
  const std::vector<int> rows =
      SourceLines({target.top, target.bottom, to.y + destination->origin.y, to.height},
                  {source->clip.top, source->clip.bottom, from.y + source->origin.y, from.height});

  Bitmap& writing = *destination->surface;
  for (LONG y = target.top; y < target.bottom; ++y) {
    const int sourceY = rows[y - target.top];
    if (sourceY < 0) continue;
    for (LONG x = target.left; x < target.right; ++x) {
      const int sourceX = columns[x - target.left];
      if (sourceX < 0) continue;
      const COLORREF pixel = sourcePixel(sourceX, sourceY);
      if (key && pixel == *key) continue;
      writing.At(x, y) = pixel;
    }
  }
  return TRUE;
}

bool SupportedRop(DWORD rop) {
  if (rop == SRCCOPY) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  if (!SupportedRop(rop)) return FALSE;
  return Copy(destination, {x, y, width, height}, source, {sourceX, sourceY, width, height}, std::nullopt);
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  if (!SupportedRop(rop)) return FALSE;
  return Copy(destination, {x, y, width, height}, source, {sourceX, sourceY, sourceWidth, sourceHeight},
              std::nullopt);
}

BOOL TransparentImage(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
                      int sourceY, int sourceWidth, int sourceHeight, COLORREF transparentColour) {
  return Copy(destination, {x, y, width, height}, source, {sourceX, sourceY, sourceWidth, sourceHeight},
              transparentColour & 0xFFFFFFu);
}
