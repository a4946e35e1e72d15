/*
 * Wraps the window calls shared by the pop-up windows: making, hiding, moving and placing them.
 * Rectangles come in as screen corners and are turned into the position and size that the system
 * calls take.
 */
#include "ime/core/popups/floating_window.h"

#include "platform/modules/modules.h"

namespace {

// Names the library itself, because a null name would give the module of the application that
// loaded it.
HINSTANCE OwnModule() { return GetModuleHandleW(u"skarlund.dll"); }

}  // namespace

HWND CreateFloatingWindow(const char16_t* className, WNDPROC procedure, const RECT& rect) {
  // A class stays registered for the process; registering it again fails harmlessly.
  const WNDCLASSW windowClass{0, procedure, 0, 0, OwnModule(), nullptr, nullptr, nullptr, nullptr, className};
  RegisterClassW(&windowClass);
  // Makes the window visible at once, so a caller with nothing to show must hide it afterwards.
  return CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, className, u"", WS_POPUP | WS_VISIBLE,
                         rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                         nullptr, OwnModule(), nullptr);
}

void HideFloatingWindow(HWND window) {
  if (window) ShowWindow(window, SW_HIDE);
}

void ShowFloatingWindowAt(HWND window, const RECT& rect) {
  ShowWindow(window, SW_SHOW);
  MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  // Moving to an unchanged rectangle need not repaint anything, yet the content may be new, so the
  // whole client area is invalidated. The painting itself comes later with WM_PAINT.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

int KeyboardTopOnScreen(HWND keyboardWindow) {
  POINT origin{0, 0};
  if (!keyboardWindow || !ClientToScreen(keyboardWindow, &origin)) return 0;
  return origin.y;
}
