#pragma once
// The calling thread's last error, as every device call that fails leaves it.

#include "platform/base/win_types.h"

DWORD GetLastError();
void SetLastError(DWORD error);

// Maps an errno value from the host's C library to the nearest device error code.
DWORD ErrorFromErrno(int hostErrno);
