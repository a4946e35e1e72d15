/*
 * Decides which window a pointer event belongs to and queues injected events. InjectPointer stores
 * events in screen coordinates only; PointerTarget is asked for the window when the message loop
 * takes them. A live capture wins over the hit test, which searches the windows from top to
 * bottom.
 */
#include "platform/windows/window_host.h"
#include "platform/windows/window_system.h"

namespace {

// The topmost visible window of `stack` (bottom to top) that holds the point, descending into its
// children; `point` is in the coordinates the stack's rectangles use.
HWND Hit(WindowSystem& system, const std::vector<HWND>& stack, POINT point) {
  for (auto handle = stack.rbegin(); handle != stack.rend(); ++handle) {
    const Window* window = FindWindow(system, *handle);
    // A hidden window hides its children too, and a child is found only where its parent also
    // holds the point.
    if (!window || !window->Shown() || !PtInRect(&window->rect, point)) continue;
    // Child rectangles are relative to the parent: in a window at (0, 176), the point (100, 200)
    // becomes (100, 24).
    const POINT inside{point.x - window->rect.left, point.y - window->rect.top};
    const HWND child = Hit(system, window->children, inside);
    return child ? child : *handle;
  }
  return nullptr;
}

// A captured window may be destroyed without a release, so a handle no longer in the map counts as
// no capture.
HWND LiveCapture(WindowSystem& system, const MessageQueue& queue) {
  return system.windows.contains(queue.capture) ? queue.capture : nullptr;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  return Hit(system, system.topLevel, point);
}

HWND SetCapture(HWND handle) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  MessageQueue& queue = *ThisThreadQueue();
  const HWND previous = LiveCapture(system, queue);
  // An unknown handle leaves the current capture in place.
  if (FindWindow(system, handle)) queue.capture = handle;
  return previous;
}

BOOL ReleaseCapture() {
  std::lock_guard lock(Windows().mutex);
  ThisThreadQueue()->capture = nullptr;
  return TRUE;
}

HWND GetCapture() {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  return LiveCapture(system, *ThisThreadQueue());
}

// Takes no lock, so the caller must hold the system mutex. A captured window gets the event even
// if it is disabled.
HWND PointerTarget(WindowSystem& system, const MessageQueue& queue, POINT screenPoint) {
  const HWND capture = LiveCapture(system, queue);
  if (capture) return capture;
  // A disabled window, or one inside a disabled window, takes no input: a touch on it is lost.
  const HWND hit = Hit(system, system.topLevel, screenPoint);
  for (const Window* window = FindWindow(system, hit); window;
       window = window->IsChild() ? FindWindow(system, window->parent) : nullptr) {
    if ((window->style & WS_DISABLED) != 0) return nullptr;
  }
  return hit;
}

void InjectPointer(PointerAction action, POINT screenPoint) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  // Set before the message is built, so a down carries MK_LBUTTON and an up carries 0. A move
  // leaves the state alone and carries whatever the last press or release set.
  if (action != PointerAction::Move) system.pointerDown = action == PointerAction::Down;
  const UINT message = action == PointerAction::Down ? WM_LBUTTONDOWN
                       : action == PointerAction::Up ? WM_LBUTTONUP
                                                     : WM_MOUSEMOVE;
  MessageQueue& queue = *ThisThreadQueue();
  queue.input.push_back({message, system.pointerDown ? MK_LBUTTON : 0, screenPoint});
  queue.wake.notify_all();
}
