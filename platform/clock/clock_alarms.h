#pragma once
// The alarms registered so far, for the clocks that ring them.

#include <vector>

#include "platform/clock/clock.h"

std::vector<ClockAlarm*> RegisteredClockAlarms();
