// The keyboard end to end: installed from the build's files into a device of its own and run by
// skarlund-device's input panel from a script.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"
#include "platform/testing/temp_device_root.h"

namespace {

// Runs skarlund-device with the arguments (shell words), in `folder` when one is given; its exit
// code.
int RunDevice(const std::string& arguments, const std::filesystem::path& folder = {}) {
  const std::string into = folder.empty() ? "" : "cd '" + folder.string() + "' && ";
  const std::string command = into + "'" + SKARLUND_DEVICE_PROGRAM + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Installs the build's package with the pinyin and English surfaces (pinyin first, as it was when
// every surface was installed) into the device root `root`, a folder of `device`; true when the
// installer succeeded.
bool InstallBuildPackage(const TempDeviceRoot& device, const std::filesystem::path& root) {
  const std::filesystem::path package = device.Host("package");
  std::filesystem::create_directories(package);
  std::filesystem::copy(
      std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files", package / "Program Files",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  std::filesystem::create_directories(root);
  return RunDevice("--root '" + root.string() + "' install --surfaces chinese,english '" + package.string() +
                   "'") == 0;
}

TEST(KeyboardEndToEndTest, TheInputPanelRunsAndPaintsTheKeyboard) {
  TempDeviceRoot device("keyboard-e2e");
  ASSERT_TRUE(InstallBuildPackage(device, device.Host("root")));
  const std::string root = "--root '" + device.Host("root").string() + "' ";

  // Three taps that dismiss the first-start tips, then a tap on the keys and one on the candidate
  // bar's number-pad key, on the VGA screen.
  const std::string shot = device.Host("keyboard.png").string();
  device.WriteHostFile(
      "tap.script",
      "tap 240 500\ntap 240 500\ntap 240 500\ntap 240 500\ntap 120 330\nwait 100\nscreenshot \"" + shot +
          "\"\n");
  ASSERT_EQ(RunDevice(root + "play '" + device.Host("tap.script").string() + "'"), 0);

  HBITMAP screen = LoadPngFile(shot);
  ASSERT_NE(screen, nullptr);
  const std::optional<BitmapPixelView> pixels = BitmapPixels(screen);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->width, 480);
  ASSERT_EQ(pixels->height, 640);
  // The panel was told the keyboard's full height: four rows of 72 and the toolbar's 52.
  // The skin painted it: the function keys and the surface's keys stand out from the background,
  // nothing is left black.
  std::set<COLORREF> barColours;
  std::set<COLORREF> keyColours;
  bool blackLeft = false;
  for (int y = 300; y < 640; ++y) {
    for (int x = 0; x < 480; ++x) {
      const COLORREF colour = pixels->pixels[y * 480 + x] & 0xFFFFFF;
      (y < 372 ? barColours : keyColours).insert(colour);
      blackLeft = blackLeft || colour == 0;
    }
  }
  EXPECT_GT(barColours.size(), 8u);
  EXPECT_GT(keyColours.size(), 8u);
  EXPECT_FALSE(blackLeft);
  // The toolbar strip under the key rows (from 590) shows its buttons: every one of the five
  // cells (96 pixels each) holds a picture, not only the panel colour.
  for (int cell = 0; cell < 5; ++cell) {
    std::set<COLORREF> cellColours;
    for (int y = 590; y < 640; ++y) {
      for (int x = cell * 96; x < (cell + 1) * 96; ++x)
        cellColours.insert(pixels->pixels[y * 480 + x] & 0xFFFFFF);
    }
    EXPECT_GT(cellColours.size(), 2u) << "toolbar cell " << cell;
  }
  DeleteObject(reinterpret_cast<HGDIOBJ>(screen));
}

}  // namespace
