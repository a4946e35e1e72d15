#include "setup/error_log.h"

#include "platform/files/files.h"

namespace {

// The device has no current folder: the log's relative name lands at its root.
constexpr char16_t kErrorLogPath[] = u"\\error.log";

}  // namespace

bool WriteErrorLog(const std::vector<std::string>& failures) {
  std::string text;
  for (const std::string& failure : failures) text += failure + "\n";
  return ReplaceFileContents(kErrorLogPath, text.data(), text.size());
}
