/*
 * Opens a connection to the display for this one call, fetches the window's whole area as one
 * image and converts it pixel by pixel; each step runs only if the one before it succeeded.
 */
#include "host/x_window_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<std::uint32_t> XWindowPixels(const std::string& displayName, unsigned long window) {
  std::vector<std::uint32_t> pixels;
  Display* display = XOpenDisplay(displayName.c_str());
  if (!display) return pixels;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes)) {
    if (XImage* image =
            XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
      for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
          // A 24-bit true-colour visual: red in the high byte.
          const unsigned long value = XGetPixel(image, x, y);
          // Red and blue change places and green stays: 0x112233 becomes 0x332211.
          pixels.push_back(
              static_cast<std::uint32_t>(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16)));
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(display);
  return pixels;
}
