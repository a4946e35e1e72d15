/*
 * Keeps each window's update rectangle and turns it into paints. Invalidating grows the rectangle,
 * validating shrinks or clears it, and while a visible window's rectangle is not empty a paint is
 * due. UpdateWindow and RedrawWindow can send that paint at once, past the queue. BeginPaint takes
 * the rectangle over for drawing and clears it, so an invalidation made during the paint counts
 * towards the next one.
 */
#include <cstring>

#include "platform/windows/window_system.h"

namespace {

// Takes `rect` (null: everything) out of the update rectangle. A rectangle left over in one
// piece shrinks it; any other remainder keeps the whole, since painting more than needed is safe.
void Validate(Window& window, const RECT* rect) {
  RECT& update = window.update;
  RECT overlap{};
  // A rectangle that misses the update changes nothing.
  if (rect && !IntersectRect(&overlap, &update, rect)) return;
  if (!rect || EqualRect(&overlap, &update)) {
    update = {};
    window.eraseUpdate = false;
    return;
  }
  // An overlap over the full width or height leaves one piece if it touches an edge: {0, 0, 100,
  // 50} without {0, 0, 100, 20} gives a top of 20. A band through the middle touches neither edge
  // and changes nothing.
  if (overlap.left == update.left && overlap.right == update.right) {
    if (overlap.top == update.top) update.top = overlap.bottom;
    if (overlap.bottom == update.bottom) update.bottom = overlap.top;
  } else if (overlap.top == update.top && overlap.bottom == update.bottom) {
    if (overlap.left == update.left) update.left = overlap.right;
    if (overlap.right == update.right) update.right = overlap.left;
  }
}

}  // namespace

BOOL InvalidateRect(HWND handle, LPCRECT rect, BOOL erase) {
  return WithWindow(handle, [&](WindowSystem&, Window& window) { Invalidate(window, rect, erase); });
}

BOOL ValidateRect(HWND handle, LPCRECT rect) {
  return WithWindow(handle, [&](WindowSystem&, Window& window) { Validate(window, rect); });
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL) {
  bool pending = false;
  WithWindow(handle, [&](WindowSystem&, Window& window) {
    pending = !IsRectEmpty(&window.update);
    if (rect) *rect = window.update;
  });
  return pending;
}

BOOL UpdateWindow(HWND handle) {
  bool paint = false;
  if (!WithWindow(handle, [&](WindowSystem& system, Window& window) {
        paint = !IsRectEmpty(&window.update) && IsVisible(system, window);
      })) {
    return FALSE;
  }
  // Sent after WithWindow has returned, because the paint handler's BeginPaint goes through
  // WithWindow itself.
  if (paint) SendMessageW(handle, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND handle, LPCRECT rect, HRGN region, UINT flags) {
  if (region) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Copied out so that the recursion, which calls WithWindow for each child, runs outside this
  // window's own call.
  std::vector<HWND> children;
  const BOOL found = WithWindow(handle, [&](WindowSystem&, Window& window) {
    if (flags & RDW_INVALIDATE) Invalidate(window, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE) Validate(window, rect);
    if (flags & RDW_ALLCHILDREN) children = window.children;
  });
  if (!found) return FALSE;
  for (HWND child : children) {
    RECT childRect{};
    GetWindowRect(child, &childRect);
    POINT origin{childRect.left, childRect.top};
    // Gives the child's corner in this window's client coordinates, the ones `rect` uses. For a
    // child at (10, 0), {15, 0, 50, 20} becomes {5, 0, 40, 20}.
    ScreenToClient(handle, &origin);
    RECT inChild{};
    if (rect) {
      inChild = *rect;
      OffsetRect(&inChild, -origin.x, -origin.y);
    }
    // The flags are passed on whole, so grandchildren are reached too, and with RDW_UPDATENOW
    // children paint before their parent.
    RedrawWindow(child, rect ? &inChild : nullptr, nullptr, flags);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(handle);
  return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::memset(paint, 0, sizeof(*paint));
  HBRUSH background = nullptr;
  WithWindow(handle, [&](WindowSystem&, Window& window) {
    paint->rcPaint = window.update;
    paint->fErase = window.eraseUpdate;
    // Has to follow the two copies above, since it clears both the rectangle and the erase flag.
    Validate(window, nullptr);
    paint->hdc = OpenWindowDC(window, paint->rcPaint);  // drawing lands only where it was invalid
    background = window.windowClass->background;
  });
  if (paint->hdc && paint->fErase && background) {
    FillRect(paint->hdc, &paint->rcPaint, background);
    // fErase stays TRUE only when nothing was filled here, which tells the handler to erase for
    // itself.
    paint->fErase = FALSE;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  bool released = false;
  WithWindow(handle,
             [&](WindowSystem&, Window& window) { released = paint && CloseWindowDC(window, paint->hdc); });
  return released;
}
