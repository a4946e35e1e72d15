#pragma once
// The moment a wait gives up, shared by the in-process and the cross-process part of a mutex.

#include <chrono>
#include <optional>

#include "platform/locks/locks.h"

using WaitClock = std::chrono::steady_clock;

// No deadline for INFINITE.
using WaitDeadline = std::optional<WaitClock::time_point>;

inline WaitDeadline DeadlineAfter(DWORD milliseconds) {
  if (milliseconds == INFINITE) return std::nullopt;
  return WaitClock::now() + std::chrono::milliseconds(milliseconds);
}
