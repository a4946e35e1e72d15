/*
 * Cuts a command line into arguments and asks the host to start the program with them. The quoting
 * function is the inverse of the cutting one, so a change to the rules for quotes or backslashes
 * must be made in both. The process handle given back is a mere token that can be closed.
 */
#include "platform/services/process_launch.h"

#include <memory>

#include "platform/base/kernel_objects.h"
#include "platform/base/last_error.h"
#include "platform/services/host_services.h"

namespace {

// What a process handle stands for: the program was handed to the host, which keeps no tie to it.
class StartedProcess : public KernelObject {};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> arguments;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return arguments;
    std::u16string argument;
    bool quoted = false;
    // Blanks end an argument only outside quotes, so an unclosed quote runs to the end of the
    // line.
    for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
      std::size_t backslashes = 0;
      while (i < line.size() && line[i] == u'\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == u'"') {
        // Three backslashes and a quote give 3 / 2 = 1 backslash and a literal quote; two give one
        // backslash, and the quote switches quoting.
        argument.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          argument += u'"';
        } else {
          quoted = !quoted;
        }
      } else {
        argument.append(backslashes, u'\\');
        // Skipping backslashes moved i, so the end and blank tests are repeated. Leaving by break
        // also skips ++i, which would carry i past the size that the outer loop compares it with.
        if (i == line.size() || (!quoted && IsBlank(line[i]))) break;
        argument += line[i];
      }
    }
    // Added even when empty, so that "" counts as an argument.
    arguments.push_back(std::move(argument));
  }
}

std::u16string QuoteCommandLineArgument(std::u16string_view argument) {
  std::u16string quoted = u"\"";
  std::size_t backslashes = 0;
  for (const char16_t c : argument) {
    if (c == u'\\') {
      // Held back, since the number written depends on what follows: one before a quote becomes 2
      // * 1 + 1 = 3, one before a letter stays one.
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself escaped.
    quoted.append(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted += c;
  }
  // Before the closing quote they are doubled too.
  quoted.append(2 * backslashes, u'\\');
  return quoted + u"\"";
}

BOOL CreateProcessW(LPCWSTR applicationName, LPCWSTR commandLine, const void* processAttributes,
                    const void* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    const void* environment, LPCWSTR currentDirectory, const void* startupInfo,
                    PROCESS_INFORMATION* information) {
  if (!applicationName || !*applicationName || processAttributes || threadAttributes || inheritHandles ||
      creationFlags != 0 || environment || currentDirectory || startupInfo) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The line holds arguments only; its first word is not dropped as a program name.
  const std::vector<std::u16string> arguments = SplitCommandLine(commandLine ? commandLine : u"");
  if (!CurrentHostServices().StartProgram(applicationName, arguments)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Registered only when the caller can receive the handle and so close it.
  if (information) *information = {RegisterKernelObject(std::make_shared<StartedProcess>()), nullptr, 0, 0};
  return TRUE;
}
