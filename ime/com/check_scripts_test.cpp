// The scripts of host/demo/checks, each played by skarlund-device on a keyboard installed from the
// build's files into a device of its own: every one ends by checking the text field.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/temp_device_root.h"

namespace {

struct Check {
  const char* script;
  // The surface that is current at the start.
  const char* surface;
  // Surface folders left out of the package, so that the device's first four take in the one the
  // script types on.
  std::vector<std::string> leftOut;
};

int RunShell(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(CheckScriptsTest, EachScriptLeavesItsTextInTheField) {
  const Check checks[] = {
      {"long_press_then_slide.script", "English", {}},
      {"layout_slide.script", "English", {}},
      {"russian_letters.script", "Russian", {"chinese", "cht", "dutch", "french"}},
  };
  for (const Check& check : checks) {
    SCOPED_TRACE(check.script);
    TempDeviceRoot device("check-scripts");
    const std::filesystem::path package = device.Host("package");
    std::filesystem::create_directories(package);
    std::filesystem::copy(std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files",
                          package / "Program Files", std::filesystem::copy_options::recursive);
    for (const std::string& folder : check.leftOut)
      std::filesystem::remove_all(package / "Program Files" / "Skarlund" / "Surfaces" / folder);
    std::filesystem::create_directories(device.Host("root"));
    const std::string root = "--root " + Quoted(device.Host("root")) + " ";
    const std::string program = Quoted(SKARLUND_DEVICE_PROGRAM) + " " + root;
    ASSERT_EQ(RunShell(program + "install " + Quoted(package)), 0);
    ASSERT_EQ(RunShell(Quoted(SKARLUND_REG_PROGRAM) + " " + root +
                       "set 'HKCR\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}' /v 6 /t REG_SZ /d " +
                       check.surface),
              0);
    // Played where the screenshots may land.
    const std::filesystem::path script =
        std::filesystem::path(SKARLUND_SOURCE_ROOT) / "host/demo/checks" / check.script;
    EXPECT_EQ(RunShell("cd " + Quoted(device.Host("")) + " && " + program + "play " + Quoted(script)), 0);
  }
}

}  // namespace
