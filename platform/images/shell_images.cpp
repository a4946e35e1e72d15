/*
 * Maps a device path to a host path and loads the PNG there, with different last errors for a null
 * path and an unmappable one.
 */
#include "platform/images/shell_images.h"

#include "platform/base/last_error.h"
#include "platform/images/png.h"
#include "platform/paths/device_path.h"

HBITMAP SHLoadImageFile(LPCWSTR devicePath) {
  if (!devicePath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::optional<std::string> hostPath = DeviceToHostPath(devicePath);
  if (!hostPath) {
    SetLastError(ERROR_BAD_PATHNAME);
    return nullptr;
  }
  return LoadPngFile(*hostPath);
}
