#include "platform/locks/named_objects.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/base/last_error.h"
#include "platform/locks/locks.h"
#include "platform/paths/device_path.h"

namespace {

constexpr std::string_view kFolder = "/.named-objects";

bool KeptAsItIs(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
         unit == u'_' || unit == u'-' || unit == u'.';
}

// Names are case-sensitive and may hold any unit, "/" and ".." included: every other unit is
// written as "%XXXX", which keeps the file inside the folder and the mapping one-to-one. The kind
// follows as an extension, so even "." and ".." give ordinary file names.
std::string FileNameOf(std::u16string_view name, std::string_view kind) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string fileName;
  for (char16_t unit : name) {
    if (KeptAsItIs(unit)) {
      fileName += static_cast<char>(unit);
      continue;
    }
    fileName += '%';
    for (int shift = 12; shift >= 0; shift -= 4) fileName += kHex[(unit >> shift) & 0xF];
  }
  fileName += '.';
  fileName += kind;
  return fileName;
}

}  // namespace

std::optional<std::string> NamedObjectHostPath(std::u16string_view name, std::string_view kind) {
  const std::string fileName = FileNameOf(name, kind);
  if (name.size() > MAX_PATH || fileName.size() > NAME_MAX) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return std::nullopt;
  }
  const std::string folder = DeviceRoot() + std::string(kFolder);
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return std::nullopt;
  }
  return folder + "/" + fileName;
}
