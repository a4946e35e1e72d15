// The built package installed on the screens a person may have, headless as a script installs it,
// and the keyboard looked at on each: every key shows whole glyphs of the skin kept for that screen.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/device_program.h"
#include "host/whole_glyphs.h"
#include "platform/images/png.h"
#include "platform/testing/temp_device_root.h"

namespace {

namespace fs = std::filesystem;

// A colour of the skin's palette (data/skins/palette.txt: "colour <name> 0xRRGGBB").
COLORREF PaletteColour(const std::string& wanted) {
  std::ifstream palette(fs::path(SKARLUND_SOURCE_ROOT) / "data/skins/palette.txt");
  for (std::string line; std::getline(palette, line);) {
    std::istringstream words(line);
    std::string kind, name, value;
    if (words >> kind >> name >> value && kind == "colour" && name == wanted) {
      const unsigned long rgb = std::stoul(value, nullptr, 16);
      return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
  }
  ADD_FAILURE() << "no colour " << wanted << " in the palette";
  return 0;
}

struct Screen {
  const char* name;
  const char* options;  // skarlund-device's screen options
  int width, height;    // as shown
  const char* skin;     // the resolution class the skin is kept for
};

TEST(ScreensTest, EachScreenGetsTheSkinOfItsResolutionAndShowsWholeGlyphs) {
  const Screen screens[] = {
      {"QVGA", "--screen qvga", 240, 320, "qvga"},
      {"QVGA landscape", "--screen qvga --landscape", 320, 240, "qvga"},
      {"VGA", "--screen vga", 480, 640, "vga"},
      {"VGA landscape", "--screen vga --landscape", 640, 480, "vga"},
      {"WVGA", "--screen 480x800", 480, 800, "vga"},
  };
  const fs::path resources = fs::path(SKARLUND_PACKAGE_ROOT) / "Program Files/Skarlund/Resources";
  std::map<std::string, WholeGlyphs> skins;
  for (const char* skin : {"qvga", "vga"}) {
    WholeGlyphs& glyphs =
        skins.emplace(skin, WholeGlyphs(PaletteColour("key"), PaletteColour("ink"))).first->second;
    ASSERT_GT(glyphs.LearnImages(resources, std::string(".") + skin), 10) << skin;
  }
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TempDeviceRoot device("screens");
    const std::string root = "--root '" + device.Path().string() + "' " + screen.options + " ";
    // No answer to the setup's question, as a headless installation runs: the screen decides.
    const ProgramRun installed = RunDevice(root + "install '" SKARLUND_PACKAGE_ROOT "'", true);
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_NE(installed.output.find("the screen is " + std::to_string(screen.width) + " x " +
                                    std::to_string(screen.height) + ", so the " +
                                    (std::string(screen.skin) == "vga" ? "VGA" : "QVGA") + " skin is kept."),
              std::string::npos)
        << installed.output;

    // A tap in the keyboard dismisses each of the first start's tips.
    const std::string tap =
        "tap " + std::to_string(screen.width / 2) + " " + std::to_string(screen.height * 4 / 5) + "\n";
    const fs::path shot = device.Host("keyboard.png");
    device.WriteHostFile("look.script", tap + tap + tap + "wait 100\nscreenshot \"" + shot.string() + "\"\n");
    ASSERT_EQ(RunDevice(root + "play '" + device.Host("look.script").string() + "'").exitCode, 0);
    const HBITMAP picture = LoadPngFile(shot.string());
    const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt;
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, screen.width);
    EXPECT_EQ(pixels->height, screen.height);
    const int unit = std::min(screen.width, screen.height) / 240;
    const WholeGlyphs::Keys keys = skins.at(screen.skin).Check(*pixels, 10 * unit);
    EXPECT_GE(keys.keys, 20);
    EXPECT_GE(keys.shapes, keys.keys);
    for (const RECT& key : keys.cut)
      ADD_FAILURE() << "the key at " << key.left << "," << key.top << " shows a cut glyph";
    DeleteObject(picture);
  }
}

}  // namespace
