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

struct Window;
struct WindowSystem;
// Puts on a shown top-level window's surface what the screen shows beneath it. A window whose
// class has no background brush is not erased, so where it does not paint it goes on showing
// what was there when it came into view (a button drawn with a colour key looks cut out). The
// caller holds the window system's lock.
void ShowScreenBeneath(WindowSystem& system, Window& window);
