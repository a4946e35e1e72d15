/*
 * Turns device paths into host paths and host failures into device error codes. The path functions
 * build on one another, each adding one refusal, and set the last error themselves, so callers
 * just return their failure value.
 */
#include "platform/files/host_path.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/base/last_error.h"
#include "platform/paths/device_path.h"

std::optional<std::string> HostPathOf(std::u16string_view devicePath) {
  std::optional<std::string> host = DeviceToHostPath(devicePath);
  if (!host) SetLastError(ERROR_ACCESS_DENIED);
  return host;
}

std::optional<std::string> HostPathOf(LPCWSTR devicePath) {
  // Must come before the string_view is built, since that reads up to the terminator.
  if (!devicePath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  return HostPathOf(std::u16string_view(devicePath));
}

std::optional<std::string> HostPathOfEntry(LPCWSTR devicePath) {
  std::optional<std::string> host = HostPathOf(devicePath);
  if (host && *host == DeviceRoot()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  return host;
}

DWORD ErrorForPath(const std::string& hostPath, int hostErrno) {
  // Only ENOENT is ambiguous. For "/r/no/such" the folder "/r/no" is looked up: if absent, the
  // path is reported missing, otherwise the file.
  if (hostErrno != ENOENT) return ErrorFromErrno(hostErrno);
  const std::string folder = hostPath.substr(0, hostPath.find_last_of('/'));
  struct stat info;
  const bool folderExists = ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

BOOL FailWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}
