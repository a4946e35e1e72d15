#pragma once
// The small pop-up windows that float above the input panel, outside the keyboard window: each
// class is registered and its window made the first time it is shown, and the window never takes
// the focus from the application.

#include <utility>

#include "platform/windows/windows.h"

// Registers `className` with `procedure` on first use and makes its window at `rect` (left, top,
// right, bottom in screen coordinates); null when the window cannot be made.
HWND CreateFloatingWindow(const char16_t* className, WNDPROC procedure, const RECT& rect);
// Hides the window when it exists.
void HideFloatingWindow(HWND window);
// Moves the window to `rect`, shows it and repaints it whole.
void ShowFloatingWindowAt(HWND window, const RECT& rect);
// The paint handler of the three windows: `paint` gets the device context and the paint
// rectangle, ordered so that left <= right and top <= bottom.
template <typename Painter>
void PaintFloatingWindow(HWND window, Painter&& paint) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  RECT rect = ps.rcPaint;
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  paint(dc, rect);
  EndPaint(window, &ps);
}
// The screen y of the keyboard window's top edge; 0 without a window.
int KeyboardTopOnScreen(HWND keyboardWindow);
