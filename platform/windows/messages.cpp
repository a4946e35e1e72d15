/*
 * Sends, posts, waits for and dispatches window messages. NextMessage decides what a thread
 * handles next; GetMessageW, PeekMessageW and DispatchPendingMessages call it with the system
 * mutex held. Posted messages, pointer events, timers and the quit flag live in the queue, while
 * paints are worked out from the windows' update rectangles. Handlers are called after the mutex
 * is released, because they come back into these functions.
 */
#include <optional>

#include "platform/windows/window_host.h"
#include "platform/windows/window_system.h"

namespace {

// What GetMessageW and PeekMessageW were asked for.
struct MessageFilter {
  HWND window = nullptr;
  UINT min = 0;
  UINT max = 0;

  // A range of 0 to 0 lets every message through. A window filter also takes messages for the
  // window's descendants: the walk climbs from the target through its parents and ends at the
  // first window that is not a child. at() throws on a missing key, so a child's parent has to
  // stay in the map.
  bool Takes(WindowSystem& system, HWND target, UINT message) const {
    if ((min || max) && (message < min || message > max)) return false;
    if (!window) return true;
    for (const Window* w = system.windows.contains(target) ? system.windows.at(target).get() : nullptr; w;
         w = w->IsChild() ? system.windows.at(w->parent).get() : nullptr) {
      if (w->handle == window) return true;
    }
    return false;
  }
};

MSG Message(WindowSystem& system, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return {window, message, wParam, lParam, GetTickCount(), system.cursor};
}

std::optional<MSG> TakePosted(WindowSystem& system, MessageQueue& queue, const MessageFilter& filter,
                              bool remove) {
  for (auto posted = queue.posted.begin(); posted != queue.posted.end(); ++posted) {
    if (!filter.Takes(system, posted->hwnd, posted->message)) continue;
    // Copied first, since erase destroys the element. Messages the filter refused keep their place
    // for a later call.
    const MSG message = *posted;
    if (remove) queue.posted.erase(posted);
    return message;
  }
  return std::nullopt;
}

// The oldest pointer event, given to its window now; events with no window under them are dropped.
std::optional<MSG> TakeInput(WindowSystem& system, MessageQueue& queue, const MessageFilter& filter,
                             bool remove) {
  while (!queue.input.empty()) {
    const PointerEvent event = queue.input.front();
    // Chosen when the event is taken, not when it was injected, so a capture set while handling
    // one event already steers the next.
    const HWND target = PointerTarget(system, queue, event.screen);
    if (!target) {
      queue.input.pop_front();
      continue;
    }
    // Looking past the front event would hand out pointer input out of order.
    if (!filter.Takes(system, target, event.message)) return std::nullopt;
    if (remove) {
      queue.input.pop_front();
      system.cursor = event.screen;
    }
    const POINT origin = ScreenOrigin(system, *FindWindow(system, target));
    // The WORD casts keep the low 16 bits: a captured pointer at x 30 with the window starting at
    // 40 is packed as 65526, which GET_X_LPARAM reads back as -10.
    const LPARAM client = MAKELPARAM(WORD(event.screen.x - origin.x), WORD(event.screen.y - origin.y));
    MSG message = Message(system, target, event.message, event.buttons, client);
    // Message stamps system.cursor, which still holds the older position when the event is only
    // peeked at.
    message.pt = event.screen;
    return message;
  }
  return std::nullopt;
}

// Takes no `remove`, as a paint is not stored as a message: the same window is reported again
// until its update rectangle is validated.
std::optional<MSG> PaintDue(WindowSystem& system, const MessageQueue& queue, const MessageFilter& filter) {
  for (auto& [handle, window] : system.windows) {
    if (window->queue.get() == &queue && !IsRectEmpty(&window->update) && IsVisible(system, *window) &&
        filter.Takes(system, handle, WM_PAINT)) {
      return Message(system, handle, WM_PAINT, 0, 0);
    }
  }
  return std::nullopt;
}

WindowTimer* EarliestTimer(WindowSystem& system, MessageQueue& queue, const MessageFilter& filter) {
  WindowTimer* earliest = nullptr;
  for (WindowTimer& timer : queue.timers) {
    if (!filter.Takes(system, timer.window, WM_TIMER)) continue;
    if (!earliest || timer.due < earliest->due ||
        (timer.due == earliest->due && timer.order < earliest->order)) {
      earliest = &timer;
    }
  }
  return earliest;
}

std::optional<MSG> TimerDue(WindowSystem& system, MessageQueue& queue, const MessageFilter& filter,
                            bool remove) {
  WindowTimer* timer = EarliestTimer(system, queue, filter);
  const std::uint64_t now = CurrentClock()->Now();
  if (!timer || timer->due > now) return std::nullopt;
  // With a period of 10, a tick due at 20 but taken at 35 makes the next one due at 45.
  if (remove) timer->due = now + timer->period;  // one tick at a time, however late it is taken
  return Message(system, timer->window, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->callback));
}

// The next message in the order the device gives them: posted, pointer input, quit, paint, timer.
std::optional<MSG> NextMessage(WindowSystem& system, MessageQueue& queue, const MessageFilter& filter,
                               bool remove, bool takeQuit) {
  if (auto posted = TakePosted(system, queue, filter, remove)) return posted;
  if (auto input = TakeInput(system, queue, filter, remove)) return input;
  // The filter is not asked about a quit. With takeQuit false the flag stays set, and paints and
  // timers still come through.
  if (queue.quit && takeQuit) {
    if (remove) queue.quit = false;
    return Message(system, nullptr, WM_QUIT, WPARAM(queue.quitCode), 0);
  }
  if (auto paint = PaintDue(system, queue, filter)) return paint;
  return TimerDue(system, queue, filter, remove);
}

bool FilterWindowExists(WindowSystem& system, HWND window) { return !window || FindWindow(system, window); }

}  // namespace

// Runs the procedure on the calling thread, past the queue. Only the lookup is locked, because a
// handler may send further messages and these need the same mutex.
LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure = nullptr;
  {
    WindowSystem& system = Windows();
    std::lock_guard lock(system.mutex);
    const Window* window = FindWindow(system, handle);
    if (!window) return 0;
    procedure = window->procedure;
  }
  return procedure ? procedure(handle, message, wParam, lParam) : 0;
}

// The message goes to the queue the window belongs to, not the caller's, and wakes a GetMessageW
// waiting there.
BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  Window* window = FindWindow(system, handle);
  if (!window) return FALSE;
  window->queue->posted.push_back(Message(system, handle, message, wParam, lParam));
  window->queue->wake.notify_all();
  return TRUE;
}

BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  WindowSystem& system = Windows();
  const std::shared_ptr<MessageQueue> queue = ThisThreadQueue();
  const std::shared_ptr<Clock> clock = CurrentClock();
  const MessageFilter filter{window, filterMin, filterMax};
  std::unique_lock lock(system.mutex);
  for (;;) {
    // Checked again after every wait, as the window may have been destroyed meanwhile.
    if (!FilterWindowExists(system, window)) return -1;
    if (auto next = NextMessage(system, *queue, filter, true, true)) {
      *message = *next;
      return next->message != WM_QUIT;
    }
    // The filter applies here too: waking for a timer it refuses would find nothing to return.
    // With no timer the wait has no deadline.
    const WindowTimer* timer = EarliestTimer(system, *queue, filter);
    clock->Wait(lock, queue->wake, timer ? std::optional(timer->due) : std::nullopt);
  }
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  WindowSystem& system = Windows();
  const std::shared_ptr<MessageQueue> queue = ThisThreadQueue();
  std::lock_guard lock(system.mutex);
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!FilterWindowExists(system, window)) return FALSE;
  auto next =
      NextMessage(system, *queue, {window, filterMin, filterMax}, (removeFlags & PM_REMOVE) != 0, true);
  if (!next) return FALSE;
  *message = *next;
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
  if (!message) return 0;
  if (message->message == WM_TIMER && message->lParam) {
    // Only a live timer's own callback is called, never an address a forged message carries.
    TIMERPROC callback = nullptr;
    {
      WindowSystem& system = Windows();
      std::lock_guard lock(system.mutex);
      for (const WindowTimer& timer : ThisThreadQueue()->timers) {
        if (timer.window == message->hwnd && timer.id == message->wParam &&
            reinterpret_cast<LPARAM>(timer.callback) == message->lParam) {
          callback = timer.callback;
        }
      }
    }
    // If no timer matched, the message is dropped without reaching the window procedure.
    if (callback) callback(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
    return 0;
  }
  return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

void PostQuitMessage(int exitCode) {
  const std::shared_ptr<MessageQueue> queue = ThisThreadQueue();
  std::lock_guard lock(Windows().mutex);
  // A flag rather than a queue entry, so messages posted after it still come first. Another call
  // before it is taken just replaces the code.
  queue->quit = true;
  queue->quitCode = exitCode;
  queue->wake.notify_all();
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_PAINT) {
    // Without this pair the update rectangle would stay set and PaintDue would return the same
    // paint on every pass.
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);  // validates, and erases with the class's background
    EndPaint(window, &paint);
  }
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

// Drains the thread's queue without waiting, due timers included, and leaves a quit for the outer
// loop. A handler that keeps invalidating its visible window keeps this running.
void DispatchPendingMessages() {
  WindowSystem& system = Windows();
  const std::shared_ptr<MessageQueue> queue = ThisThreadQueue();
  for (;;) {
    std::optional<MSG> next;
    {
      std::lock_guard lock(system.mutex);
      next = NextMessage(system, *queue, {}, true, false);
    }
    if (!next) return;
    DispatchMessageW(&*next);
  }
}
