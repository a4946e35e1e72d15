#pragma once
// Debug traces, taken by the host (platform/services/host_services.h). The device shows them only
// when asked to: with SKARLUND_TRACE set in the environment (to anything but "" or "0") or after
// EnableDebugTraces; a normal run stays quiet.

#include "platform/base/win_types.h"

// Null writes nothing.
void OutputDebugStringW(LPCWSTR text);

// Whether the device's debug output shows the traces.
bool DebugTracesEnabled();
void EnableDebugTraces(bool enabled);
