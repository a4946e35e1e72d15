#pragma once
// For the host's tests: runs the built skarlund-device program as a person or a script would.

#include <cstdio>
#include <string>

struct ProgramRun {
  int exitCode;
  std::string output;
};

// Runs skarlund-device with the arguments (shell words), keeping its standard output, and its
// error output too when keepErrors is set.
inline ProgramRun RunDevice(const std::string& arguments, bool keepErrors = false) {
  const std::string command =
      std::string("'") + SKARLUND_DEVICE_PROGRAM + "' " + arguments + (keepErrors ? " 2>&1" : " 2>/dev/null");
  ProgramRun run{-1, {}};
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}
