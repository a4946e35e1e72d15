#pragma once
// For platform code beside the drawing services (the screen compositor, windows, the PNG writer):
// the pixels of a bitmap, and device contexts that draw into part of a bitmap, such as a window's
// area of the screen.

#include <optional>

#include "platform/graphics/gdi.h"

// Each pixel a COLORREF (0x00BBGGRR) in 32 bits, rows top to bottom, `width` pixels a row. The
// pointer stays valid until the bitmap is deleted and no device context holds it any more.
struct BitmapPixelView {
  int width;
  int height;
  COLORREF* pixels;
};
std::optional<BitmapPixelView> BitmapPixels(HBITMAP bitmap);
// The pixels a device context draws into (of a memory DC: its selected bitmap).
std::optional<BitmapPixelView> DeviceContextPixels(HDC dc);

// A device context whose (0, 0) is the pixel `origin` of `target` and whose drawing is cut to
// `clip` (in pixels of the bitmap, cut to the bitmap). It cannot select a bitmap; DeleteDC ends
// it and leaves the bitmap as it is.
HDC CreateDCOnBitmap(HBITMAP target, POINT origin, const RECT& clip);
// Ends a device context made by CreateDCOnBitmap, as ReleaseDC does; FALSE for any other.
BOOL ReleaseDCOnBitmap(HDC dc);
