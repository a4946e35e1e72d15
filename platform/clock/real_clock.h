#pragma once
// Real time: the host's monotonic clock, counted from the host's boot like the device's tick.

#include "platform/clock/clock.h"

class RealClock : public Clock {
 public:
  std::uint64_t Now() override;
  void Sleep(DWORD milliseconds) override;
  void Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
            std::optional<std::uint64_t> deadline) override;
};
