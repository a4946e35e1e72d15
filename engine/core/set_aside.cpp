/*
 * Renames a damaged file to the first free numbered name beside it and reports the outcome to the
 * debug output.
 */
#include "engine/core/set_aside.h"

#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {
// Enough names for every damaged copy a device could plausibly collect.
constexpr int kMaxAsideNames = 1000;
}  // namespace

std::optional<std::u16string> SetDamagedFileAside(std::u16string_view pathView, std::u16string_view why) {
  const std::u16string path(pathView);
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const std::u16string aside = path + u".damaged-" + WideFromInt(n);
    // The move doesn't replace an existing file, so it is itself the test for a free name: with
    // "damaged-1" taken, the loop goes on to 2.
    if (MoveFileW(path.c_str(), aside.c_str())) {
      const std::u16string trace = path + u": " + std::u16string(why) + u"; kept as " + aside;
      OutputDebugStringW(trace.c_str());
      return aside;
    }
    // Any other error isn't about the name, so further numbers wouldn't help.
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  const std::u16string trace = path + u": " + std::u16string(why) + u"; could not be set aside";
  OutputDebugStringW(trace.c_str());
  return std::nullopt;
}
