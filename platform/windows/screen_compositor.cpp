/*
 * Paints the windows' surfaces into the screen bitmap from back to front, so that a later copy
 * covers an earlier one. Compose handles one window and its children, and serves both the whole
 * screen and the part beneath a single window. ComposeScreen takes the window system's lock
 * itself, while ShowScreenBeneath counts on its caller holding it. Both write to the same screen
 * bitmap.
 */
#include "platform/windows/screen_compositor.h"

#include <algorithm>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"
#include "platform/screen/screen_dc.h"
#include "platform/windows/window_system.h"

namespace {

// `area` is in the coordinates of `to`, and `fromOrigin` is where the first pixel of `from` lies
// in them: with an origin of y 100, row 176 of the target is read from row 76 of the source.
// Nothing is clipped here, so `area` must lie inside both bitmaps.
void CopyPixels(const BitmapPixelView& from, POINT fromOrigin, const BitmapPixelView& to, const RECT& area) {
  for (LONG y = area.top; y < area.bottom; ++y) {
    const COLORREF* source = from.pixels + (y - fromOrigin.y) * from.width + (area.left - fromOrigin.x);
    std::copy(source, source + (area.right - area.left), to.pixels + y * to.width + area.left);
  }
}

// Puts a window and, over it, its children on the screen, inside `clip` (screen coordinates).
void Compose(WindowSystem& system, Window& window, const RECT& clip, const BitmapPixelView& screen) {
  if (!window.Shown()) return;
  const RECT placed = ScreenRect(system, window);
  RECT visible{};
  // An empty intersection ends the whole branch, since the children could only draw inside
  // `visible`.
  if (!IntersectRect(&visible, &placed, &clip)) return;
  if (const std::optional<BitmapPixelView> surface = BitmapPixels(WindowSurface(window))) {
    CopyPixels(*surface, {placed.left, placed.top}, screen, visible);
  }
  // Passing `visible` rather than `clip` cuts a grandchild to every window above it in the tree.
  for (HWND child : window.children) Compose(system, *FindWindow(system, child), visible, screen);
}

}  // namespace

HBITMAP ComposeScreen() {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  const HBITMAP bitmap = ScreenBitmap();
  const std::optional<BitmapPixelView> screen = BitmapPixels(bitmap);
  if (!screen) return nullptr;
  std::fill(screen->pixels, screen->pixels + screen->width * screen->height, kDesktopColour);
  const RECT all{0, 0, screen->width, screen->height};
  for (HWND handle : system.topLevel) Compose(system, *FindWindow(system, handle), all, *screen);
  return bitmap;
}

void ShowScreenBeneath(WindowSystem& system, Window& window) {
  const std::optional<BitmapPixelView> screen = BitmapPixels(ScreenBitmap());
  const std::optional<BitmapPixelView> surface = BitmapPixels(WindowSurface(window));
  if (!screen || !surface) return;
  const RECT placed = ScreenRect(system, window);
  const RECT all{0, 0, screen->width, screen->height};
  RECT area{};
  if (!IntersectRect(&area, &placed, &all)) return;
  // The screen bitmap is composed afresh for every screenshot, so it serves here as scratch.
  for (LONG y = area.top; y < area.bottom; ++y)
    std::fill(screen->pixels + y * screen->width + area.left, screen->pixels + y * screen->width + area.right,
              kDesktopColour);
  // topLevel runs from the bottom up, so stopping at the window itself leaves out both it and
  // everything above it.
  for (HWND handle : system.topLevel) {
    if (handle == window.handle) break;
    Compose(system, *FindWindow(system, handle), area, *screen);
  }
  RECT onSurface = area;
  OffsetRect(&onSurface, -placed.left, -placed.top);
  // In surface coordinates the screen begins at minus the window's place: for a window at y 160,
  // surface row 0 reads screen row 0 + 160.
  CopyPixels(*screen, {-placed.left, -placed.top}, *surface, onSurface);
}

bool SaveScreenshot(const std::string& hostPath) {
  const HBITMAP screen = ComposeScreen();
  return screen && SaveBitmapAsPng(screen, hostPath);
}
