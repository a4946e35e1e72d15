/*
 * Keeps one bitmap for the whole screen and opens device contexts on it, while calls that name a
 * window go to the window's own functions. The bitmap is made on demand and replaced when the
 * screen's size changes, under a mutex that guards the shared handle. Capabilities come from the
 * current size, not from the context.
 */
#include "platform/screen/screen_dc.h"

#include <mutex>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/screen/screen.h"
#include "platform/windows/window_dc.h"

namespace {

std::mutex screenBitmapMutex;
HBITMAP screenBitmap = nullptr;

}  // namespace

HBITMAP ScreenBitmap() {
  const ScreenSize size = CurrentScreenSize();
  std::lock_guard lock(screenBitmapMutex);
  const std::optional<BitmapPixelView> pixels = BitmapPixels(screenBitmap);
  // Both sides are compared, so a 240 by 320 screen turned to 320 by 240 gets new pixels although
  // their number is the same.
  if (!pixels || pixels->width != size.width || pixels->height != size.height) {
    // Contexts still open on the old bitmap keep it until they are released.
    DeleteObject(screenBitmap);
    screenBitmap = CreateCompatibleBitmap(nullptr, size.width, size.height);
  }
  return screenBitmap;
}

HDC GetDC(HWND window) {
  if (window) return GetWindowSurfaceDC(window);
  const ScreenSize size = CurrentScreenSize();
  return CreateDCOnBitmap(ScreenBitmap(), {0, 0}, {0, 0, size.width, size.height});
}

int ReleaseDC(HWND window, HDC dc) {
  if (window) return ReleaseWindowSurfaceDC(window, dc);
  return ReleaseDCOnBitmap(dc) ? 1 : 0;
}

int GetDeviceCaps(HDC dc, int index) {
  if (!DeviceContextPixels(dc)) return 0;
  const ScreenSize size = CurrentScreenSize();
  switch (index) {
    case HORZRES:
      return size.width;
    case VERTRES:
      return size.height;
    default:
      return 0;
  }
}
