#pragma once
// Debug traces, taken by the host (platform/services/host_services.h).

#include "platform/base/win_types.h"

// Null writes nothing.
void OutputDebugStringW(LPCWSTR text);
