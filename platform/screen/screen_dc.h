#pragma once
// The screen's pixels and device contexts that draw on them.

#include "platform/graphics/gdi.h"

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;

// The screen's pixels, a bitmap of the screen's size as shown now: when the size or rotation
// changes, the next call makes a new, black one.
HBITMAP ScreenBitmap();

// With no window: a new device context on the whole screen bitmap; with one, a device context
// that draws into that window (platform/windows/window_dc.h).
HDC GetDC(HWND window);
// 1 when the context was released, 0 for one GetDC did not give.
int ReleaseDC(HWND window, HDC dc);
// HORZRES and VERTRES of any device context: the screen's width and height as shown now (every
// context is of the screen's kind); 0 for anything else.
int GetDeviceCaps(HDC dc, int index);
