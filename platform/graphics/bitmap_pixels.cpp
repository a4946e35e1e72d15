/*
 * Gives other platform code direct access to bitmap pixels and makes device contexts that draw
 * into part of a bitmap. Views point into the bitmap's own storage, so writing through one changes
 * the bitmap.
 */
#include "platform/graphics/bitmap_pixels.h"

#include "platform/base/last_error.h"
#include "platform/graphics/gdi_objects.h"

namespace {

BitmapPixelView ViewOf(Bitmap& bitmap) { return {bitmap.width, bitmap.height, bitmap.pixels.data()}; }

}  // namespace

std::optional<BitmapPixelView> BitmapPixels(HBITMAP handle) {
  auto bitmap = FindGdiObject<Bitmap>(AsGdiObject(handle));
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
  }
  return ViewOf(*bitmap);
}

std::optional<BitmapPixelView> DeviceContextPixels(HDC handle) {
  auto dc = FindDeviceContext(handle);
  if (!dc) return std::nullopt;
  return ViewOf(*dc->surface);
}

HDC CreateDCOnBitmap(HBITMAP target, POINT origin, const RECT& clip) {
  auto bitmap = FindGdiObject<Bitmap>(AsGdiObject(target));
  if (!bitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto dc = std::make_shared<DeviceContext>();
  // This flag is what ReleaseDCOnBitmap checks to refuse memory device contexts.
  dc->isMemory = false;
  dc->surface = bitmap;
  dc->origin = origin;
  const RECT bounds{0, 0, bitmap->width, bitmap->height};
  // Keeps drawing inside the pixel array: on a 6 x 4 bitmap a clip of (4, 2, 9, 9) becomes (4, 2,
  // 6, 4).
  IntersectRect(&dc->clip, &clip, &bounds);
  return AddDeviceContext(std::move(dc));
}

BOOL ReleaseDCOnBitmap(HDC handle) {
  auto dc = FindDeviceContext(handle);
  return dc && !dc->isMemory && DeleteDC(handle);
}
