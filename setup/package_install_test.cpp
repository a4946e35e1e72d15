// The built package installed and removed by the device's installer program, with a stand-in for
// skarlund.dll that registers the input method's class.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/com/sip.h"
#include "platform/testing/temp_device_root.h"
#include "setup/setup_test_support.h"
#include "setup/skarlund_class_id.h"

namespace {

namespace fs = std::filesystem;

int RunDevice(const fs::path& root, const std::string& arguments) {
  const std::string command = std::string("'") + SKARLUND_DEVICE_PROGRAM + "' --root '" + root.string() +
                              "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsShippedName(const std::string& path) {
  for (const char* suffix : {".vga", ".qvga", ".landscape", ".large", ".normal", ".small", ".xsmall"}) {
    if (path.ends_with(suffix)) return true;
  }
  return false;
}

TEST(PackageInstallTest, TheBuiltPackageInstallsForTheConfirmedScreenAndUninstallsCleanly) {
  TempDeviceRoot device("setup-package");
  const fs::path package = device.Host("package");
  fs::copy(SKARLUND_PACKAGE_ROOT, package, fs::copy_options::recursive);
  const fs::path installed = device.Host("device/Program Files/Skarlund");
  const fs::path shipped = package / "Program Files/Skarlund";
  ASSERT_TRUE(fs::exists(shipped / "Marquint.dll"));
  fs::copy_file(TEST_REGISTRATION_SERVER, shipped / "skarlund.dll");

  const fs::path root = device.Host("device");
  fs::create_directories(root);
  SetDeviceRoot(root.string());
  constexpr CLSID kOtherKeyboard{
      0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
  RegisterInputMethod(kOtherKeyboard, u"Other");

  ASSERT_EQ(RunDevice(root, "--answer 1001 --answer yes install '" + package.string() + "'"), 0);
  const std::map<std::string, std::string> skin = FilesUnder(installed / "Resources");
  const std::map<std::string, std::string> shippedSkin = FilesUnder(shipped / "Resources");
  EXPECT_FALSE(skin.empty());
  EXPECT_EQ(skin.size() * 2, shippedSkin.size()) << "one file of each pair";
  for (const auto& [path, contents] : skin) {
    EXPECT_FALSE(IsShippedName(path)) << path;
    const std::string folder = path.find('/') == std::string::npos ? "" : path.substr(0, path.find('/'));
    const auto source = shippedSkin.find(path + ".qvga" + (folder.empty() ? "" : "." + folder));
    ASSERT_NE(source, shippedSkin.end()) << path;
    EXPECT_EQ(contents, source->second) << path << " is the QVGA form";
  }
  EXPECT_EQ(ClassKeyString(u"SurfaceFolder"), u"\\Program Files\\Skarlund\\Surfaces\\");
  EXPECT_EQ(ClassKeyString(u"SkarlundFolder"), u"\\Program Files\\Skarlund");

  const CLSID skarlund = SkarlundClassId();
  ASSERT_TRUE(SipSetCurrentIM(&skarlund));
  ASSERT_EQ(RunDevice(root, "uninstall"), 0);
  EXPECT_FALSE(fs::exists(installed / "Resources"));
  EXPECT_FALSE(fs::exists(installed / "Marquint.dll"));
  EXPECT_EQ(ClassKeyString(u"SetDefault"), std::nullopt);
  CLSID current{};
  ASSERT_TRUE(SipGetCurrentIM(&current));
  EXPECT_EQ(current, kOtherKeyboard);
}

}  // namespace
