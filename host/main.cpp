// skarlund-device: the device stand-in. See host/README.md.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/answering_host_services.h"
#include "host/device_options.h"
#include "host/device_session.h"
#include "host/package_installer.h"
#include "host/script.h"
#include "host/script_player.h"
#include "host/sdl_run.h"
#include "platform/clock/clock.h"
#include "platform/clock/virtual_clock.h"
#include "platform/paths/device_path.h"
#include "platform/screen/screen.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {

// Plays one script against a session on virtual time. The result is 2 when the script cannot be
// opened or parsed, before any session exists, 1 when playing it fails, and 0 otherwise.
int Play(const DeviceOptions& options, const std::string& scriptPath, AnsweringHostServices& services) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read the script " << scriptPath << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptCommand> commands;
  try {
    commands = ParseScript(text.str());
  } catch (const ScriptError& error) {
    std::cerr << scriptPath << ": " << error.what() << "\n";
    return 2;
  }
  // The same clock object is installed for the process and handed to the player, so both go by one
  // time. It is in place before the session is built.
  const auto clock = std::make_shared<VirtualClock>();
  InstallClock(clock);
  DeviceSession session(options.width, options.height, options.landscape ? 90 : 0);
  ScriptPlayer player(session, *clock, std::cerr);
  // The services can call back for the next script command while an earlier one is still playing.
  // The callback holds the player by reference, so it is cleared before the player goes out of
  // scope.
  services.SetInputSource([&player] { return player.PlayNext(); });
  const bool played = player.Play(commands);
  services.SetInputSource(nullptr);
  std::cout << Utf16ToUtf8(session.Field().Text()) << "\n";
  return played ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  DeviceOptions options;
  try {
    options = ParseDeviceOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "skarlund-device: " << error.what() << "\n" << kDeviceUsage;
    return 2;
  }
  if (options.root) SetDeviceRoot(*options.root);
  if (options.trace) EnableDebugTraces(true);
  std::error_code ignored;
  std::filesystem::create_directories(DeviceRoot(), ignored);
  ConfigureScreen(options.width, options.height, options.landscape ? 90 : 0);

  if (options.command == "run") {
    const WindowEnd end = RunInWindow(options);
    if (end != WindowEnd::kReboot) return end == WindowEnd::kClosed ? 0 : 1;
    // A reboot starts the whole device program again: every module is loaded anew and reads
    // what the device keeps on its disk and in its registry, as after switching a handheld off.
    std::cerr << "skarlund-device: rebooting\n";
    execv("/proc/self/exe", argv);
    std::cerr << "skarlund-device: cannot start again: " << std::strerror(errno) << "\n";
    return 1;
  }
  AnsweringHostServices services(options.answers);
  if (options.command == "play") return Play(options, options.arguments[0], services);
  if (options.command == "install")
    return InstallPackage(options.arguments[0], std::cerr, SurfaceChoice{options.surfaces}) ? 0 : 1;
  return UninstallPackage(options.arguments.empty() ? kDefaultPackageName : Utf8ToUtf16(options.arguments[0]),
                          std::cerr)
             ? 0
             : 1;
}
