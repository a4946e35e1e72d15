/*
 * Holds the process-wide clock and the list of alarms, both guarded by one mutex. The time
 * functions fetch the current clock under the lock, then call it with the lock released, so a long
 * Sleep blocks no other user of this state.
 */
#include "platform/clock/clock.h"

#include <vector>

#include "platform/clock/clock_alarms.h"
#include "platform/clock/real_clock.h"

namespace {

struct ClockState {
  std::mutex mutex;
  std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
  std::vector<ClockAlarm*> alarms;
};

ClockState& State() {
  static ClockState* state = new ClockState;  // outlives the thread-local alarms that unregister at exit
  return *state;
}

}  // namespace

// The list does not own its alarms: each must unregister before it is destroyed.
void RegisterClockAlarm(ClockAlarm* alarm) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.alarms.push_back(alarm);
}

void UnregisterClockAlarm(ClockAlarm* alarm) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.alarms, alarm);
}

std::vector<ClockAlarm*> RegisteredClockAlarms() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  // Returns a copy, so a clock can ring alarms that register or unregister others without
  // deadlocking on this mutex.
  return state.alarms;
}

std::shared_ptr<Clock> CurrentClock() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  return state.clock;
}

void InstallClock(std::shared_ptr<Clock> clock) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.clock = std::move(clock);
}

DWORD GetTickCount() { return static_cast<DWORD>(CurrentClock()->Now()); }

void Sleep(DWORD milliseconds) { CurrentClock()->Sleep(milliseconds); }
