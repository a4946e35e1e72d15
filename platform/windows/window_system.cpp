/*
 * Holds the shared window state and the rules for looking windows up, placing them on the screen,
 * stacking them and marking them for painting. Each thread gets its own MessageQueue, which
 * registers as a clock alarm for as long as it lives. The helpers that take a WindowSystem expect
 * the caller to hold its mutex, whereas NextDue locks it for itself.
 */
#include "platform/windows/window_system.h"

#include <algorithm>

#include "platform/windows/window_host.h"

WindowSystem& Windows() {
  static WindowSystem* system = new WindowSystem;  // outlives the thread queues that end at exit
  return *system;
}

std::shared_ptr<MessageQueue> ThisThreadQueue() {
  // Windows hold shared pointers to their queue too, so it can outlive its thread until the last
  // of them lets go.
  thread_local std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
  return queue;
}

MessageQueue::MessageQueue() { RegisterClockAlarm(this); }

MessageQueue::~MessageQueue() { UnregisterClockAlarm(this); }

std::optional<std::uint64_t> MessageQueue::NextDue() {
  if (std::this_thread::get_id() != thread) return std::nullopt;  // a clock drives its own thread's timers
  std::lock_guard lock(Windows().mutex);
  std::optional<std::uint64_t> next;
  for (const WindowTimer& timer : timers) {
    if (!next || timer.due < *next) next = timer.due;
  }
  return next;
}

void MessageQueue::Ring() {
  if (std::this_thread::get_id() == thread) DispatchPendingMessages();
}

Window* FindWindow(WindowSystem& system, HWND handle) {
  auto found = system.windows.find(handle);
  if (found == system.windows.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return found->second.get();
}

POINT ScreenOrigin(WindowSystem& system, const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  // The climb stops at the first top-level window, whose rectangle is already in screen
  // coordinates; an owner adds nothing. A key at (48, 36) in a child at (0, 176) of a host at (10,
  // 20) lands at (58, 232).
  for (const Window* parent = window.IsChild() ? FindWindow(system, window.parent) : nullptr; parent;
       parent = parent->IsChild() ? FindWindow(system, parent->parent) : nullptr) {
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
  }
  return origin;
}

RECT ScreenRect(WindowSystem& system, const Window& window) {
  const POINT origin = ScreenOrigin(system, window);
  return {origin.x, origin.y, origin.x + window.Width(), origin.y + window.Height()};
}

bool IsVisible(WindowSystem& system, const Window& window) {
  if (!window.Shown()) return false;
  if (!window.IsChild()) return true;
  const Window* parent = FindWindow(system, window.parent);
  return parent && IsVisible(system, *parent);
}

std::vector<HWND>& Siblings(WindowSystem& system, const Window& window) {
  if (window.IsChild()) return FindWindow(system, window.parent)->children;
  return system.topLevel;
}

namespace {

bool InTopmostBand(WindowSystem& system, HWND handle) {
  const Window* window = FindWindow(system, handle);
  return window && !window->IsChild() && (window->exStyle & WS_EX_TOPMOST) != 0;
}

}  // namespace

void Restack(WindowSystem& system, Window& window, HWND insertAfter) {
  std::vector<HWND>& siblings = Siblings(system, window);
  // Removed before the search, so the iterators below stay valid and a window named as its own
  // `insertAfter` is not found and goes to the top of its band.
  std::erase(siblings, window.handle);
  if (!window.IsChild()) {
    // The style has to change before the band is worked out from it.
    if (insertAfter == HWND_TOPMOST) window.exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM) window.exStyle &= ~WS_EX_TOPMOST;
  }
  const bool topmost = InTopmostBand(system, window.handle);
  const auto firstTopmost =
      std::find_if(siblings.begin(), siblings.end(), [&](HWND h) { return InTopmostBand(system, h); });
  // Lists run bottom to top with the topmost band last. Children never count as topmost, so their
  // band is the whole list. Putting A on top of [A, B, T], T being topmost, gives [B, A, T].
  const auto bandBegin = topmost ? firstTopmost : siblings.begin();
  const auto bandEnd = topmost ? siblings.end() : firstTopmost;
  auto position = bandEnd;
  if (insertAfter == HWND_BOTTOM) {
    position = bandBegin;
  } else if (auto sibling = std::find(bandBegin, bandEnd, insertAfter); sibling != bandEnd) {
    position = sibling;  // just below the window named
  }
  siblings.insert(position, window.handle);
}

void Invalidate(Window& window, const RECT* clientRect, bool erase) {
  RECT part = window.ClientRect();
  if (clientRect && !IntersectRect(&part, &part, clientRect)) return;
  if (IsRectEmpty(&part)) return;
  // Grows to the bounding rectangle: {0, 0, 10, 10} joined with {20, 20, 30, 30} becomes {0, 0,
  // 30, 30}.
  UnionRect(&window.update, &window.update, &part);
  // An erase once asked for is not cancelled by a later call without one.
  window.eraseUpdate = window.eraseUpdate || erase;
  window.queue->wake.notify_all();
}
