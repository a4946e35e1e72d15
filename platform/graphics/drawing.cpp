// Pixels, filled rectangles, frames, lines and bevels on a device context.

#include <cstdlib>

#include "platform/base/last_error.h"
#include "platform/graphics/gdi_objects.h"

namespace {

// The bevel colours of DrawEdge: a light top-left and a dark bottom-right, for any skin.
constexpr COLORREF kEdgeLight = RGB(240, 240, 240);
constexpr COLORREF kEdgeShadow = RGB(96, 96, 96);

// A pen of width w covers the w x w square around each point of a line.
void StampPen(const DeviceContext& dc, const Pen& pen, int x, int y) {
  // An odd width is centred on the point and an even one leans up and left: at x = 10, width 3
  // covers 9 to 11 and width 2 covers 9 and 10. The pen must have a colour, which DrawLine checks
  // first.
  const int before = pen.width / 2;
  FillDeviceRect(dc, {x - before, y - before, x - before + pen.width, y - before + pen.width}, *pen.colour);
}

// Bresenham's line, without its end point.
void DrawLine(const DeviceContext& dc, POINT from, POINT to) {
  const Pen* pen = dc.Selected<Pen>(ObjectKind::kPen);
  if (!pen || !pen->colour) return;
  const long dx = std::labs(static_cast<long>(to.x) - from.x);
  const long dy = -std::labs(static_cast<long>(to.y) - from.y);
  const int stepX = from.x < to.x ? 1 : -1;
  const int stepY = from.y < to.y ? 1 : -1;
  // dy is kept negative so that one error term serves every direction. From (0,0) to (3,1) the
  // error starts at 3 - 1 = 2 and the pen is stamped at (0,0), (1,0) and (2,1). Equal end points
  // stamp nothing.
  long error = dx + dy;
  int x = from.x;
  int y = from.y;
  while (x != to.x || y != to.y) {
    StampPen(dc, *pen, x, y);
    // Both tests must see the error as it was before this step; comparing after the x update would
    // change when y moves.
    const long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

}  // namespace

COLORREF GetPixel(HDC dcHandle, int x, int y) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return CLR_INVALID;
  const POINT at{x + dc->origin.x, y + dc->origin.y};
  // The clip test is made in surface coordinates, after adding the origin, and keeps the surface
  // from being read outside the clip rectangle.
  return PtInRect(&dc->clip, at) ? dc->surface->At(at.x, at.y) : CLR_INVALID;
}

COLORREF SetPixel(HDC dcHandle, int x, int y, COLORREF colour) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return CLR_INVALID;
  const POINT at{x + dc->origin.x, y + dc->origin.y};
  if (!PtInRect(&dc->clip, at)) return CLR_INVALID;
  // Dropping the top byte keeps the returned colour distinct from CLR_INVALID.
  return dc->surface->At(at.x, at.y) = colour & 0xFFFFFFu;
}

int FillRect(HDC dcHandle, const RECT* rect, HBRUSH brushHandle) {
  auto dc = FindDeviceContext(dcHandle);
  auto brush = FindGdiObject<Brush>(AsGdiObject(brushHandle));
  if (!dc || !brush || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A brush without a colour paints nothing, yet the call succeeds.
  if (brush->colour) FillDeviceRect(*dc, *rect, *brush->colour);
  return TRUE;
}

BOOL Rectangle(HDC dcHandle, int left, int top, int right, int bottom) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return FALSE;
  // The fill covers the whole rectangle, so it must come before the frame, which is painted over
  // its border. Either step is skipped when its object has no colour.
  if (const Brush* brush = dc->Selected<Brush>(ObjectKind::kBrush); brush && brush->colour) {
    FillDeviceRect(*dc, {left, top, right, bottom}, *brush->colour);
  }
  if (const Pen* pen = dc->Selected<Pen>(ObjectKind::kPen); pen && pen->colour) {
    const int w = pen->width;  // the frame lies inside the rectangle
    FillDeviceRect(*dc, {left, top, right, top + w}, *pen->colour);
    FillDeviceRect(*dc, {left, bottom - w, right, bottom}, *pen->colour);
    FillDeviceRect(*dc, {left, top, left + w, bottom}, *pen->colour);
    FillDeviceRect(*dc, {right - w, top, right, bottom}, *pen->colour);
  }
  return TRUE;
}

BOOL MoveToEx(HDC dcHandle, int x, int y, POINT* previous) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  // The position is kept in DC coordinates, without the origin added.
  dc->position = {x, y};
  return TRUE;
}

BOOL LineTo(HDC dcHandle, int x, int y) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc) return FALSE;
  DrawLine(*dc, dc->position, {x, y});
  // The position moves even if the pen draws nothing. The undrawn end point becomes the first
  // point of the next LineTo, so a chain of lines leaves only its last point blank.
  dc->position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC dcHandle, const POINT* points, int count) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc || !points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Each joint is drawn by the segment that starts there, and the last point stays blank. The
  // current position is neither used nor moved.
  for (int i = 1; i < count; ++i) DrawLine(*dc, points[i - 1], points[i]);
  return TRUE;
}

BOOL DrawEdge(HDC dcHandle, RECT* rect, UINT edge, UINT flags) {
  auto dc = FindDeviceContext(dcHandle);
  if (!dc || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Only the sunken bit is examined; any other edge value gives the raised look.
  const bool sunken = (edge & BDR_SUNKENOUTER) != 0;
  const COLORREF topLeft = sunken ? kEdgeShadow : kEdgeLight;
  const COLORREF bottomRight = sunken ? kEdgeLight : kEdgeShadow;
  const RECT& r = *rect;
  if (flags & BF_TOP) FillDeviceRect(*dc, {r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_LEFT) FillDeviceRect(*dc, {r.left, r.top, r.left + 1, r.bottom}, topLeft);
  // Bottom and right come after top and left, so they own the corners they share: with all four
  // sides, the top right and bottom left pixels take the bottom-right colour.
  if (flags & BF_BOTTOM) FillDeviceRect(*dc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) FillDeviceRect(*dc, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  return TRUE;
}
