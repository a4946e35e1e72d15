#pragma once
// The device's time: one clock for the whole process, picked by the host at start. A person using
// the device gets real time; tests and scripted runs get a virtual clock that only moves when told,
// so every timer fires at an exact, repeatable moment.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/win_types.h"

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock's origin; 64 bits, so it never wraps (GetTickCount does).
  virtual std::uint64_t Now() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
  // Blocks the caller, which holds `lock` (the mutex of `wake`), until `wake` is notified or the
  // time reaches `deadline`. Spurious returns are allowed: callers re-check their condition.
  virtual void Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                    std::optional<std::uint64_t> deadline) = 0;
};

// Something that must run when the time reaches a moment it names: a thread's window timers.
// A virtual clock rings each alarm at its moment as it advances.
class ClockAlarm {
 public:
  virtual ~ClockAlarm() = default;
  // The next moment (Clock::Now scale) this alarm wants to ring, for the calling thread.
  virtual std::optional<std::uint64_t> NextDue() = 0;
  virtual void Ring() = 0;
};
void RegisterClockAlarm(ClockAlarm* alarm);
void UnregisterClockAlarm(ClockAlarm* alarm);

// The clock every time service uses; real time until the host installs another.
std::shared_ptr<Clock> CurrentClock();
void InstallClock(std::shared_ptr<Clock> clock);

// The device's millisecond tick: the clock's time cut to 32 bits, so it wraps after 49.7 days and
// only differences computed in 32-bit unsigned arithmetic are meaningful.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
