#pragma once
// The screen's device context, as far as it is needed to ask the screen for its size. It is kept
// apart from the graphics services so that they can take it over as a real device context.

#include "platform/base/win_types.h"

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;

// With no window: the screen's device context. Windows have none here yet (null).
HDC GetDC(HWND window);
// 1 when the context was released, 0 for one GetDC did not give.
int ReleaseDC(HWND window, HDC dc);
// HORZRES and VERTRES of the screen's context: the screen's width and height as shown now;
// 0 for anything else.
int GetDeviceCaps(HDC dc, int index);
