// Which windows take input: enabled ones, and the one with the focus for typed text.

#include "platform/windows/window_system.h"

// The result tells whether the window was disabled before, not whether the call worked: enabling a
// disabled window gives TRUE, and a missing window gives FALSE.
BOOL EnableWindow(HWND handle, BOOL enable) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  Window* window = FindWindow(system, handle);
  if (!window) return FALSE;
  const bool wasDisabled = (window->style & WS_DISABLED) != 0;
  window->style = enable ? window->style & ~WS_DISABLED : window->style | WS_DISABLED;
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  const Window* window = FindWindow(system, handle);
  // A window that does not exist counts as not enabled.
  return window && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND SetFocus(HWND handle) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  MessageQueue& queue = *ThisThreadQueue();
  // RemoveWindow does not clear the focus, so the stored handle may belong to a destroyed window
  // and is checked before it is returned.
  const HWND previous = system.windows.contains(queue.focus) ? queue.focus : nullptr;
  // Null clears the focus; a handle that finds no window leaves it where it was.
  if (!handle || FindWindow(system, handle)) queue.focus = handle;
  return previous;
}

HWND GetFocus() {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  const HWND focus = ThisThreadQueue()->focus;
  return system.windows.contains(focus) ? focus : nullptr;
}
