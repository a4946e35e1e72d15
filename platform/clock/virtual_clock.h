#pragma once
// A clock that stands still until a test or a script advances it. Advancing steps from one alarm's
// moment to the next, ringing each on the way, so a long jump fires every due timer in order
// exactly as real time would have. Use it on the thread that owns the windows whose timers it
// drives.

#include <atomic>

#include "platform/clock/clock.h"

class VirtualClock : public Clock {
 public:
  // A test may start near the 32-bit wrap of GetTickCount (0xFFFFFF00, say).
  explicit VirtualClock(std::uint64_t start = 0) : now_(start) {}

  std::uint64_t Now() override { return now_.load(); }
  // Time passes without anything else running, as in a real Sleep: timers that fall due meanwhile
  // fire late, at the next message pump.
  void Sleep(DWORD milliseconds) override { now_ += milliseconds; }
  // An idle wait skips straight to the deadline: nothing else could happen in between.
  void Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
            std::optional<std::uint64_t> deadline) override;

  // Moves time forward by `milliseconds`, ringing every alarm at each moment it is due.
  void Advance(std::uint64_t milliseconds);

 private:
  std::atomic<std::uint64_t> now_;
};
