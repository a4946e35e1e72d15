#pragma once
// Starting another program of the device, as the host runs it (host_services.h). Programs are
// never started through a shell: the command line is cut into arguments by the device's own
// rules and each argument reaches the program as it stands.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};

// Starts `applicationName` (a device path) with the arguments of `commandLine` (which may be
// null). The attributes, environment, folder and start-up information are not supported and must
// be null, handles are never inherited and no creation flag is known. On success `information`
// receives a process handle (close it with CloseHandle; nothing waits for the program) and no
// thread handle. FALSE when the program cannot start (ERROR_FILE_NOT_FOUND) or for arguments it
// does not support (ERROR_INVALID_PARAMETER).
BOOL CreateProcessW(LPCWSTR applicationName, LPCWSTR commandLine, const void* processAttributes,
                    const void* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    const void* environment, LPCWSTR currentDirectory, const void* startupInfo,
                    PROCESS_INFORMATION* information);

// The arguments of a command line: blanks separate them, double quotes group blanks into one and
// are dropped; 2n backslashes before a quote give n backslashes, 2n + 1 give n and a literal
// quote; other backslashes stand as they are.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

// The command line that SplitCommandLine cuts back into exactly this one argument.
std::u16string QuoteCommandLineArgument(std::u16string_view argument);
