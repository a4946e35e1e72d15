#pragma once
// The device's screen as a person sees it now: the desktop colour, then every shown window's
// surface in its place, top-level windows from the bottom of the z-order up, each followed by its
// children, each cut to its parents. A screenshot can be taken at any moment; what windows have
// not painted yet shows as their surfaces stand.

#include <string>

#include "platform/graphics/gdi.h"

inline constexpr COLORREF kDesktopColour = RGB(0, 0, 0);

// Composes the screen into its bitmap (ScreenBitmap, platform/screen/screen_dc.h), at the
// screen's current size and rotation, and returns that bitmap.
HBITMAP ComposeScreen();
// Composes the screen and writes it to a PNG file on the host; false when it cannot be written.
bool SaveScreenshot(const std::string& hostPath);
