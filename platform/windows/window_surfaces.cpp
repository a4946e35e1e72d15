/*
 * Keeps the bitmap each window draws into and the device contexts open on it. WindowSurface
 * creates the bitmap on first use and replaces it when the size changes; OpenWindowDC records each
 * context in the window, so that CloseWindowDC accepts only that window's own and
 * ReleaseWindowSurface can end those left over.
 */
#include <algorithm>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_system.h"

HBITMAP WindowSurface(Window& window) {
  // A window without area still gets a pixel, so its device context exists and draws nothing.
  const int width = std::max<LONG>(window.Width(), 1);
  const int height = std::max<LONG>(window.Height(), 1);
  if (window.surface) {
    const std::optional<BitmapPixelView> pixels = BitmapPixels(window.surface);
    // Returning the same bitmap at an unchanged size is what preserves the pixels already drawn.
    if (pixels && pixels->width == width && pixels->height == height) return window.surface;
    DeleteObject(window.surface);  // device contexts open on it keep it until released
  }
  window.surface = CreateBitmap(width, height, 1, 32, nullptr);
  return window.surface;
}

HDC OpenWindowDC(Window& window, const RECT& clip) {
  RECT drawable{};
  const RECT client = window.ClientRect();
  // A clip reaching outside the client area is cut back to it; one wholly outside leaves an empty
  // rectangle.
  IntersectRect(&drawable, &clip, &client);
  const HDC dc = CreateDCOnBitmap(WindowSurface(window), {0, 0}, drawable);
  if (dc) window.deviceContexts.push_back(dc);
  return dc;
}

bool CloseWindowDC(Window& window, HDC dc) {
  if (!dc || !std::erase(window.deviceContexts, dc)) return false;
  DeleteDC(dc);
  return true;
}

void ReleaseWindowSurface(Window& window) {
  // The contexts go first, so none is still open on the bitmap when it is deleted.
  for (HDC dc : window.deviceContexts) DeleteDC(dc);
  window.deviceContexts.clear();
  if (window.surface) DeleteObject(window.surface);
  window.surface = nullptr;
}

HDC GetWindowSurfaceDC(HWND handle) {
  HDC dc = nullptr;
  WithWindow(handle, [&](WindowSystem&, Window& window) { dc = OpenWindowDC(window, window.ClientRect()); });
  return dc;
}

int ReleaseWindowSurfaceDC(HWND handle, HDC dc) {
  bool released = false;
  WithWindow(handle, [&](WindowSystem&, Window& window) { released = CloseWindowDC(window, dc); });
  return released ? 1 : 0;
}
