// The built package installed and removed by the device's installer program, with a stand-in for
// skarlund.dll that registers the input method's class.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "platform/com/sip.h"
#include "platform/testing/temp_device_root.h"
#include "setup/setup_test_support.h"
#include "setup/skarlund_class_id.h"

namespace {

namespace fs = std::filesystem;

// Runs the device program through the shell and returns its exit code, or -1 when it did not exit
// normally, so comparing with 0 covers both kinds of failure. The quotes protect spaces in the
// program and root paths; arguments are passed as they stand, so callers quote their own paths.
int RunDevice(const fs::path& root, const std::string& arguments) {
  const std::string command = std::string("'") + SKARLUND_DEVICE_PROGRAM + "' --root '" + root.string() +
                              "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Finds any suffix that preparation should have removed, so a half-prepared name such as
// btn1.png.qvga is caught too.
bool IsShippedName(const std::string& path) {
  for (const char* suffix : {".vga", ".qvga", ".landscape", ".large", ".normal", ".small", ".xsmall"}) {
    if (path.ends_with(suffix)) return true;
  }
  return false;
}

TEST(PackageInstallTest, TheBuiltPackageInstallsForTheConfirmedScreenAndUninstallsCleanly) {
  TempDeviceRoot device("setup-package");
  const fs::path package = device.Host("package");
  // Works on a copy, because a module is replaced below and the built package must stay as it was.
  fs::copy(SKARLUND_PACKAGE_ROOT, package, fs::copy_options::recursive);
  const fs::path installed = device.Host("device/Program Files/Skarlund");
  const fs::path shipped = package / "Program Files/Skarlund";
  ASSERT_TRUE(fs::exists(shipped / "Marquint.dll"));
  // The replacement creates the class key when it is registered; without that key the exit hook
  // writes no settings and reports a failure.
  fs::copy_file(TEST_REGISTRATION_SERVER, shipped / "skarlund.dll", fs::copy_options::overwrite_existing);

  const fs::path root = device.Host("device");
  fs::create_directories(root);
  // Points this process at the same root as the device program, so both see one registry. It has
  // to come before the registration below.
  SetDeviceRoot(root.string());
  constexpr CLSID kOtherKeyboard{
      0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
  // Gives the uninstallation a method to hand the panel to.
  RegisterInputMethod(kOtherKeyboard, u"Other");

  // Installed inside the device, whose person taps QVGA in the setup's dialog (its radio button on
  // the VGA screen) and confirms it.
  std::ofstream(device.Host("install.script")) << "install \"" << package.string() << "\"\ntap 120 113\n";
  ASSERT_EQ(RunDevice(root, "--answer yes play '" + device.Host("install.script").string() + "'"), 0);
  const std::map<std::string, std::string> skin = FilesUnder(installed / "Resources");
  const std::map<std::string, std::string> shippedSkin = FilesUnder(shipped / "Resources");
  EXPECT_FALSE(skin.empty());
  // Two shipped forms become one installed file. This holds only while every shipped skin file has
  // a resolution pair; a file with a single form would upset the count.
  EXPECT_EQ(skin.size() * 2, shippedSkin.size()) << "one file of each pair";
  for (const auto& [path, contents] : skin) {
    EXPECT_FALSE(IsShippedName(path)) << path;
    // Rebuilds the shipped name from the installed one: large/btn1.png came from
    // large/btn1.png.qvga.large, and a top-level style1.png from style1.png.qvga.
    const std::string folder = path.find('/') == std::string::npos ? "" : path.substr(0, path.find('/'));
    const auto source = shippedSkin.find(path + ".qvga" + (folder.empty() ? "" : "." + folder));
    ASSERT_NE(source, shippedSkin.end()) << path;
    EXPECT_EQ(contents, source->second) << path << " is the QVGA form";
  }
  for (const char* page : {"Skarlund4Help.htm", "wizard1.htm"})
    EXPECT_TRUE(fs::exists(installed / page)) << "the options' help page " << page;
  EXPECT_EQ(ClassKeyString(u"SurfaceFolder"), u"\\Program Files\\Skarlund\\Surfaces\\");
  EXPECT_EQ(ClassKeyString(u"SkarlundFolder"), u"\\Program Files\\Skarlund");

  const CLSID skarlund = SkarlundClassId();
  // Makes the keyboard being removed the current one, so the check at the end shows a real
  // handover.
  ASSERT_TRUE(SipSetCurrentIM(&skarlund));
  ASSERT_EQ(RunDevice(root, "uninstall"), 0);
  EXPECT_FALSE(fs::exists(installed / "Resources"));
  EXPECT_FALSE(fs::exists(installed / "Marquint.dll"));
  EXPECT_EQ(ClassKeyString(u"SetDefault"), std::nullopt);
  CLSID current{};
  ASSERT_TRUE(SipGetCurrentIM(&current));
  EXPECT_EQ(current, kOtherKeyboard);
}

// What the build puts in the package, listed: everything the keyboard needs installed, and no file
// the build's own device gathered while it ran (the user's words).
TEST(PackageInstallTest, TheBuiltPackageHoldsWhatTheKeyboardNeedsAndNothingElse) {
  const fs::path folder = fs::path(SKARLUND_PACKAGE_ROOT) / "Program Files/Skarlund";
  // Works as a checklist: each file found is erased from it, so an unlisted file fails at once and
  // whatever remains at the end is missing.
  std::set<std::string> expected = {"skarlund.dll",         "Marquint.dll",         "Kickwell.exe",
                                    "Surfaces/Lorimbe.dll", "Surfaces/kbvoice.wav", "Surfaces/option.wav",
                                    "Surfaces/slide.wav",   "Skarlund4Help.htm",    "wizard1.htm"};
  for (const auto& entry : fs::directory_iterator(fs::path(SKARLUND_SOURCE_ROOT) / "data/surfaces")) {
    // Only folders with a surface.txt count as surfaces; others add nothing to the list.
    if (!fs::exists(entry.path() / "surface.txt")) continue;
    const std::string name = entry.path().filename().string();
    expected.insert("Surfaces/" + name + "/surface.data");
    // These two surfaces use the same image name, each in its own folder, as in
    // Surfaces/cht/chs.img.
    const bool chinese = name == "chinese" || name == "cht";
    expected.insert("Surfaces/" + name + "/" + (chinese ? "chs.img" : name + ".img"));
  }
  std::set<std::string> skin;
  std::set<std::string> pictures;
  for (const auto& [path, contents] : FilesUnder(folder)) {
    if (path.starts_with("Resources/")) {
      // Drops the ten characters of "Resources/".
      skin.insert(path.substr(10));
    } else if (path.starts_with("skarlund.dll.res/")) {
      pictures.insert(path);
    } else {
      EXPECT_TRUE(expected.erase(path)) << "not a file of the package: " << path;
    }
  }
  // The first element is read only when the check fails, and then the set is not empty.
  EXPECT_TRUE(expected.empty()) << "missing: " << *expected.begin();
  EXPECT_FALSE(pictures.empty());
  ASSERT_TRUE(skin.count("style1.png.vga") && skin.count("style1.png.qvga"));
  // Each skin file ships in both resolutions (the help's pages, which need no resolution, in one form).
  for (const std::string& file : skin) {
    std::string twin = file;
    // Searches inside the name, because a size suffix can follow the resolution. ".vga" does not
    // match within ".qvga", as the dot stands before the q.
    const std::size_t vga = twin.find(".vga");
    const std::size_t qvga = twin.find(".qvga");
    if (vga == std::string::npos && qvga == std::string::npos) continue;
    // Swaps only the resolution part: large/btn1.png.vga.large becomes large/btn1.png.qvga.large.
    twin = qvga != std::string::npos ? twin.replace(qvga, 5, ".vga") : twin.replace(vga, 4, ".qvga");
    EXPECT_TRUE(skin.count(twin)) << file << " has no " << twin;
  }
}

}  // namespace
