/*
 * Creates and destroys windows, keeping the window table, the sibling order and the class's count
 * of live windows in step. A new window enters the table hidden, gets WM_CREATE, and is shown only
 * if that succeeds. Destruction runs the other way: hide, destroy the dependants, send WM_DESTROY,
 * then leave the table. The functions here let go of their lock before they send a message, so
 * window procedures may call back into them.
 */
#include <algorithm>

#include "platform/windows/window_system.h"

namespace {

// Makes the window and puts it on top of its siblings; it is not shown yet.
HWND AddWindow(DWORD exStyle, LPCWSTR className, DWORD style, const RECT& rect, HWND parent, HMENU menu,
               HINSTANCE instance) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  std::shared_ptr<WindowClass> windowClass = FindWindowClass(system, className);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  if (parent && !FindWindow(system, parent)) return nullptr;

  auto window = std::make_shared<Window>();
  window->handle = reinterpret_cast<HWND>(system.nextHandle);
  system.nextHandle += 4;
  window->windowClass = windowClass;
  window->queue = ThisThreadQueue();
  window->procedure = windowClass->procedure;
  // WS_VISIBLE is held back so that CreateWindowExW can show the window through ShowWindow, after
  // WM_CREATE.
  window->style = style & ~WS_VISIBLE;
  window->exStyle = exStyle;
  (window->IsChild() ? window->parent : window->owner) = parent;
  window->rect = rect;
  window->instance = instance;
  window->id = reinterpret_cast<LONG_PTR>(menu);
  window->extraBytes.assign(windowClass->windowExtraBytes, 0);
  system.windows.emplace(window->handle, window);
  Restack(system, *window, HWND_TOP);
  // Balanced in RemoveWindow; UnregisterClassW refuses while the count is above zero.
  ++windowClass->liveWindows;
  return window->handle;
}

// The children and owned windows of a window, which go before it.
std::vector<HWND> Dependants(WindowSystem& system, HWND handle) {
  // Collects handles instead of destroying on the spot, because destroying a window erases it from
  // the map being walked.
  std::vector<HWND> dependants;
  for (auto& [other, window] : system.windows) {
    if (window->parent == handle || window->owner == handle) dependants.push_back(other);
  }
  return dependants;
}

void RemoveWindow(HWND handle) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  Window* window = FindWindow(system, handle);
  if (!window) return;
  MessageQueue& queue = *window->queue;
  // Timers, posted messages and the capture must go with the window, or the queue would still name
  // a handle that no longer exists.
  std::erase_if(queue.timers, [&](const WindowTimer& timer) { return timer.window == handle; });
  std::erase_if(queue.posted, [&](const MSG& message) { return message.hwnd == handle; });
  if (queue.capture == handle) queue.capture = nullptr;
  std::erase(Siblings(system, *window), handle);
  ReleaseWindowSurface(*window);
  --window->windowClass->liveWindows;
  // Comes last, because the steps above still use the Window that the table holds.
  system.windows.erase(handle);
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  // A negative size counts as zero: x 10 with width -5 gives left and right both 10.
  const RECT rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  const HWND handle = AddWindow(exStyle, className, style, rect, parent, menu, instance);
  if (!handle) return nullptr;
  CREATESTRUCTW create{param, instance, menu,        parent,     rect.bottom - y, rect.right - x,
                       y,     x,        LONG(style), windowName, className,       exStyle};
  // A procedure refuses its creation with -1. The window is already in the table, so it goes
  // through the full destruction, WM_DESTROY included.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOWNA);
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  std::vector<HWND> dependants;
  {
    WindowSystem& system = Windows();
    std::lock_guard lock(system.mutex);
    Window* window = FindWindow(system, handle);
    if (!window) return FALSE;
    if (window->destroying) return TRUE;  // asked again while its destruction runs
    // Set under the lock and before any message goes out, so a handler that destroys the same
    // window again does not start a second round.
    window->destroying = true;
    dependants = Dependants(system, handle);
  }
  ShowWindow(handle, SW_HIDE);
  // A dependant already destroyed by a handler is harmless here, as its call returns FALSE. Owned
  // windows and children are gone before this window gets WM_DESTROY.
  for (HWND dependant : dependants) DestroyWindow(dependant);
  SendMessageW(handle, WM_DESTROY, 0, 0);
  RemoveWindow(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  return system.windows.contains(handle);
}
