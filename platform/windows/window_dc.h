#pragma once
// Device contexts of windows, behind GetDC (platform/screen/screen_dc.h): each draws into its
// window's own surface, which the screen compositor puts on the screen in the window's place.

#include "platform/windows/windows.h"

// Null (ERROR_INVALID_WINDOW_HANDLE) for a null or destroyed window.
HDC GetWindowSurfaceDC(HWND window);
// 1 when `dc` was the window's and is now released, else 0.
int ReleaseWindowSurfaceDC(HWND window, HDC dc);
