/*
 * Hands traces to the current host and keeps the process-wide switch for showing them, read from
 * the environment once, at its first use.
 */
#include "platform/services/debug_output.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#include "platform/services/host_services.h"

namespace {

bool AskedForByEnvironment() {
  const char* value = std::getenv("SKARLUND_TRACE");
  return value != nullptr && std::string_view(value) != "" && std::string_view(value) != "0";
}

std::atomic<bool>& TracesEnabled() {
  static std::atomic<bool> enabled{AskedForByEnvironment()};
  return enabled;
}

}  // namespace

// The switch is not tested here: the host's WriteDebugOutput decides what to do with it.
void OutputDebugStringW(LPCWSTR text) {
  if (text) CurrentHostServices().WriteDebugOutput(text);
}

bool DebugTracesEnabled() { return TracesEnabled().load(); }

void EnableDebugTraces(bool enabled) { TracesEnabled().store(enabled); }
