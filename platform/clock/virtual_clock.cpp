#include "platform/clock/virtual_clock.h"

#include <algorithm>

#include "platform/clock/clock_alarms.h"

void VirtualClock::Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                        std::optional<std::uint64_t> deadline) {
  if (!deadline) {
    wake.wait(lock);  // only another thread's message can end this wait
    return;
  }
  std::uint64_t now = now_.load();
  while (now < *deadline && !now_.compare_exchange_weak(now, *deadline)) {
  }
}

void VirtualClock::Advance(std::uint64_t milliseconds) {
  const std::uint64_t target = now_.load() + milliseconds;
  for (;;) {
    // Alarms may come and go while others ring (a timer's handler creates a window), so the list
    // is taken afresh for every step.
    std::optional<std::uint64_t> next;
    for (ClockAlarm* alarm : RegisteredClockAlarms()) {
      const std::optional<std::uint64_t> due = alarm->NextDue();
      if (due && *due <= target && (!next || *due < *next)) next = due;
    }
    if (!next) break;
    now_.store(std::max(now_.load(), *next));
    for (ClockAlarm* alarm : RegisteredClockAlarms()) {
      const std::optional<std::uint64_t> due = alarm->NextDue();
      if (due && *due <= now_.load()) alarm->Ring();
    }
  }
  now_.store(std::max(now_.load(), target));
}
