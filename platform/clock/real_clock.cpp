/*
 * Implements the clock on the host's steady clock, which never runs backwards.
 */
#include "platform/clock/real_clock.h"

#include <chrono>
#include <thread>

namespace {
using Steady = std::chrono::steady_clock;
}

std::uint64_t RealClock::Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count();
}

void RealClock::Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void RealClock::Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                     std::optional<std::uint64_t> deadline) {
  // Without a deadline only a notification or a spurious wake-up ends the wait.
  if (!deadline) {
    wake.wait(lock);
    return;
  }
  // Valid because Now counts milliseconds from this same clock's epoch.
  wake.wait_until(lock, Steady::time_point(std::chrono::milliseconds(*deadline)));
}
