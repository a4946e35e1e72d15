#pragma once
// The host path behind a device path handed to a file or module call, and the device's error
// codes for what the host reports about it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// Null name: ERROR_INVALID_PARAMETER; a path that would leave the device root: ERROR_ACCESS_DENIED.
std::optional<std::string> HostPathOf(LPCWSTR devicePath);
std::optional<std::string> HostPathOf(std::u16string_view devicePath);

// As HostPathOf, but the device root itself is refused (ERROR_ACCESS_DENIED): it is no entry that
// can be created, deleted, renamed or replaced.
std::optional<std::string> HostPathOfEntry(LPCWSTR devicePath);

// The device error for a host call on hostPath that failed with hostErrno. A missing entry is
// ERROR_FILE_NOT_FOUND when its folder exists and ERROR_PATH_NOT_FOUND when the folder is missing.
DWORD ErrorForPath(const std::string& hostPath, int hostErrno);

// Leaves error as the last error and returns FALSE, the failure value of most calls.
BOOL FailWith(DWORD error);
