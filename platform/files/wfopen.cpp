// C stdio on device paths.

#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/host_path.h"
#include "platform/text/utf16.h"

std::FILE* _wfopen(LPCWSTR fileName, LPCWSTR mode) {
  if (!mode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<std::string> hostPath = HostPathOf(fileName);
  if (!hostPath) return nullptr;
  // "e": the stream's descriptor is not inherited by programs this process starts.
  const std::string hostMode = Utf16ToUtf8(mode) + "e";
  std::FILE* stream = std::fopen(hostPath->c_str(), hostMode.c_str());
  if (!stream) SetLastError(ErrorForPath(*hostPath, errno));
  return stream;
}
