/*
 * Holds the show and message handling common to the image buttons, leaving the rectangle, drawing
 * and click to the concrete button.
 */
#include "ime/core/popups/popup_button.h"

#include "ime/core/popups/floating_window.h"

void PopupButton::ShowAt(int x, int y, KeyboardHost* clickTarget) {
  // Set before the window is made or shown, so a click can already find its host.
  clickTarget_ = clickTarget;
  rect_ = GetRect(x, y);
  if (window_) {
    ShowWindow(window_, SW_HIDE);
  } else {
    window_ = CreateFloatingWindow(ClassName(), Procedure(), rect_);
  }
  // Does nothing when the window could not be made; the next show tries again because window_ is
  // still null.
  if (window_) ShowFloatingWindowAt(window_, rect_);
}

LRESULT PopupButton::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_PAINT) {
      PaintFloatingWindow(window, [this](HDC dc, const RECT& rect) { Paint(dc, rect); });
    } else if (message == WM_LBUTTONUP && clickTarget_) {
      OnClick();
    }
  } catch (...) {
    // A failed paint or click is dropped; the message still reaches the default handling.
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
