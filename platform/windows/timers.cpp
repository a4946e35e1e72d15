/*
 * Sets and removes timers in the message queue of the window they belong to. A window and an id
 * together name a timer, so setting the same pair again replaces it.
 */
#include <algorithm>

#include "platform/windows/window_system.h"

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT milliseconds, TIMERPROC callback) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  Window* window = FindWindow(system, handle);
  if (!window) return 0;
  MessageQueue& queue = *window->queue;
  const UINT period = std::max(milliseconds, USER_TIMER_MINIMUM);
  // Replacing a timer also gives it a new due time and a new place in the order of setting.
  const WindowTimer timer{handle, id, period, CurrentClock()->Now() + period, queue.timersSet++, callback};
  auto existing = std::find_if(queue.timers.begin(), queue.timers.end(),
                               [&](const WindowTimer& t) { return t.window == handle && t.id == id; });
  if (existing != queue.timers.end()) {
    *existing = timer;
  } else {
    queue.timers.push_back(timer);
  }
  // Wakes a thread waiting on this queue, since the new timer may be due before whatever it waits
  // for.
  queue.wake.notify_all();
  // Zero means failure, so success with id 0 is reported as 1.
  return id ? id : 1;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
  std::size_t killed = 0;
  WithWindow(handle, [&](WindowSystem&, Window& window) {
    killed = std::erase_if(window.queue->timers,
                           [&](const WindowTimer& t) { return t.window == handle && t.id == id; });
    if (!killed) SetLastError(ERROR_INVALID_PARAMETER);
  });
  return killed != 0;
}
