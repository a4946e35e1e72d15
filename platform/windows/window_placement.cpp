/*
 * Moves, sizes, stacks, shows and hides windows, and answers questions about their position and
 * parentage. MoveWindow and ShowWindow are both expressed as SetWindowPos calls, so the decision
 * to repaint and the sending of WM_SIZE live in one place. State is read and changed under the
 * system mutex, and messages go out only after it is released. The coordinate queries share
 * ReadWindow, which checks the output pointer and then the window.
 */
#include <algorithm>

#include "platform/windows/screen_compositor.h"
#include "platform/windows/window_system.h"

namespace {

// A window that comes into view paints, and so do its shown descendants: one that was created or
// shown while an ancestor was hidden has never painted its surface.
void InvalidateComingIntoView(WindowSystem& system, Window& window) {
  Invalidate(window, nullptr, true);
  for (HWND childHandle : window.children) {
    Window* child = FindWindow(system, childHandle);
    // A hidden child ends the descent, since nothing inside it can be visible either.
    if (child && child->Shown()) InvalidateComingIntoView(system, *child);
  }
}

}  // namespace

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  bool resized = false;
  RECT client{};
  {
    WindowSystem& system = Windows();
    std::lock_guard lock(system.mutex);
    Window* window = FindWindow(system, handle);
    if (!window) return FALSE;
    // Must be taken before the style bits change below, or a window being shown would look as if
    // it had been visible all along.
    const bool wasVisible = IsVisible(system, *window);
    const RECT oldRect = window->rect;
    RECT& rect = window->rect;
    // Shifts the whole rectangle, so the size survives a move without a resize.
    if (!(flags & SWP_NOMOVE)) OffsetRect(&rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
      // Measured from the left and top edges after the move, so the move has to come first. A
      // negative size becomes 0.
      rect.right = rect.left + std::max(width, 0);
      rect.bottom = rect.top + std::max(height, 0);
    }
    resized = rect.right - rect.left != oldRect.right - oldRect.left ||
              rect.bottom - rect.top != oldRect.bottom - oldRect.top;
    if (!(flags & SWP_NOZORDER)) Restack(system, *window, insertAfter);
    if (flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
    // A window's surface goes with it wherever it moves and whatever covers it, so only a window
    // coming into view, a new size (a new, blank surface) or a move asked to redraw paints again.
    const bool moved = rect.left != oldRect.left || rect.top != oldRect.top;
    // A visible window moved from (0, 0) to (0, 150) at the same size repaints unless SWP_NOREDRAW
    // is given; with a new size it repaints even then.
    const bool repaints = !wasVisible || resized || (moved && !(flags & SWP_NOREDRAW));
    if (IsVisible(system, *window) && repaints) {
      // A top-level window whose class has no background brush gets no automatic fill when it is
      // erased.
      const bool unerased =
          window->parent == nullptr && window->windowClass && !window->windowClass->background;
      if (unerased) ShowScreenBeneath(system, *window);
      if (!wasVisible) {
        InvalidateComingIntoView(system, *window);
      } else {
        Invalidate(*window, nullptr, true);
      }
    }
    // Copied out while the lock is held, because `window` must not be used after the block.
    client = window->ClientRect();
  }
  // Sent with the mutex released: the procedure may call back into these services, and std::mutex
  // cannot be locked twice by one thread.
  if (resized)
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // HWND_TOP is only a filler here, as SWP_NOZORDER skips the restacking.
  return SetWindowPos(window, HWND_TOP, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND handle, int command) {
  BOOL wasShown = FALSE;
  {
    WindowSystem& system = Windows();
    std::lock_guard lock(system.mutex);
    const Window* window = FindWindow(system, handle);
    if (!window) return FALSE;
    // Looks at the window's own style bit alone, so a shown child of a hidden parent still reports
    // TRUE.
    wasShown = window->Shown();
  }
  // Every command other than SW_HIDE shows the window.
  const UINT change = command == SW_HIDE ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
  SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | change);
  return wasShown;
}

BOOL IsWindowVisible(HWND handle) {
  bool visible = false;
  WithWindow(handle,
             [&](WindowSystem& system, const Window& window) { visible = IsVisible(system, window); });
  return visible;
}

namespace {

// Runs `read` on the window and the output; FALSE for a missing window or output.
template <typename Out, typename Read>
BOOL ReadWindow(HWND handle, Out* out, Read read) {
  // Tested before the lookup, so a null output gives ERROR_INVALID_PARAMETER even when the window
  // is dead too.
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return WithWindow(handle, [&](WindowSystem& system, const Window& window) { read(system, window, *out); });
}

}  // namespace

BOOL ClientToScreen(HWND handle, POINT* point) {
  return ReadWindow(handle, point, [](WindowSystem& system, const Window& window, POINT& p) {
    const POINT origin = ScreenOrigin(system, window);
    p = {p.x + origin.x, p.y + origin.y};
  });
}

BOOL ScreenToClient(HWND handle, POINT* point) {
  return ReadWindow(handle, point, [](WindowSystem& system, const Window& window, POINT& p) {
    const POINT origin = ScreenOrigin(system, window);
    p = {p.x - origin.x, p.y - origin.y};
  });
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
  return ReadWindow(handle, rect,
                    [](WindowSystem&, const Window& window, RECT& r) { r = window.ClientRect(); });
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
  return ReadWindow(handle, rect, [](WindowSystem& system, const Window& window, RECT& r) {
    r = ScreenRect(system, window);
  });
}

HWND GetParent(HWND handle) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  const Window* window = FindWindow(system, handle);
  if (!window) return nullptr;
  // A top-level window without an owner also gives null, but without setting an error here.
  return window->IsChild() ? window->parent : window->owner;
}
