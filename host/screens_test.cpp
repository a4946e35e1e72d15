// The built package installed as a person installs it, headless, and used: on every kind of screen
// the keys show whole glyphs of the skin kept for it, also at a start without the toolbar; on VGA
// text copied in the field fills a sentence slot, and a text longer than the field wraps and
// scrolls.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/device_program.h"
#include "host/whole_glyphs.h"
#include "platform/images/png.h"
#include "platform/registry/registry.h"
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

// A value of the keyboard's class key, written as the keyboard writes its settings.
void WriteClassValue(const char16_t* name, DWORD type, const void* data, DWORD size) {
  const std::u16string key = u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";
  HKEY opened = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_WRITE, &opened), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(opened, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(opened);
}

// Makes the keyboard start on a surface, as its language menu leaves it.
void SelectSurface(std::u16string_view name) {
  WriteClassValue(u"6", REG_SZ, name.data(), static_cast<DWORD>(name.size() * sizeof(char16_t)));
}

// Turns the toolbar off, as the options view's row does.
void HideToolbar() {
  const BYTE on[] = {1, 0, 0, 0};
  WriteClassValue(u"54", REG_BINARY, on, sizeof on);
}

// The glyph shapes of the package's skin for one resolution ("qvga", "vga").
WholeGlyphs SkinGlyphs(const std::string& skin) {
  WholeGlyphs glyphs(PaletteColour("key"), PaletteColour("ink"));
  const fs::path resources = fs::path(SKARLUND_PACKAGE_ROOT) / "Program Files/Skarlund/Resources";
  EXPECT_GT(glyphs.LearnImages(resources, "." + skin), 10) << skin;
  return glyphs;
}

// Checks that a screenshot of the given size shows at least twenty keys, each with whole glyphs.
void ExpectWholeKeys(const fs::path& shot, const WholeGlyphs& glyphs, int width, int height) {
  const HBITMAP picture = LoadPngFile(shot.string());
  const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt;
  ASSERT_TRUE(pixels) << shot;
  EXPECT_EQ(pixels->width, width);
  EXPECT_EQ(pixels->height, height);
  const int unit = std::min(width, height) / 240;
  const WholeGlyphs::Keys keys = glyphs.Check(*pixels, 10 * unit);
  EXPECT_GE(keys.keys, 20);
  EXPECT_GE(keys.shapes, keys.keys);
  for (const RECT& key : keys.cut)
    ADD_FAILURE() << "the key at " << key.left << "," << key.top << " shows a cut glyph";
  DeleteObject(picture);
}

// A tap in the keyboard for each of the first start's tips, which it dismisses.
std::string DismissTips(int width, int height) {
  const std::string tap = "tap " + std::to_string(width / 2) + " " + std::to_string(height * 4 / 5) + "\n";
  return tap + tap + tap;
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
  std::map<std::string, WholeGlyphs> skins;
  for (const char* skin : {"qvga", "vga"}) skins.emplace(skin, SkinGlyphs(skin));
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TempDeviceRoot device("screens");
    const std::string root = "--root '" + device.Path().string() + "' " + screen.options + " ";
    // No answer to the setup's question, as a headless installation runs: the screen decides,
    // and the setup's trace says why.
    const ProgramRun installed = RunDevice(root + "--trace install '" SKARLUND_PACKAGE_ROOT "'", true);
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_NE(installed.output.find("the screen is " + std::to_string(screen.width) + " x " +
                                    std::to_string(screen.height) + ", so the " +
                                    (std::string(screen.skin) == "vga" ? "VGA" : "QVGA") + " skin is kept."),
              std::string::npos)
        << installed.output;

    const fs::path shot = device.Host("keyboard.png");
    device.WriteHostFile("look.script", DismissTips(screen.width, screen.height) + "wait 100\nscreenshot \"" +
                                            shot.string() + "\"\n");
    ASSERT_EQ(RunDevice(root + "play '" + device.Host("look.script").string() + "'").exitCode, 0);
    ExpectWholeKeys(shot, skins.at(screen.skin), screen.width, screen.height);
  }
}

TEST(ScreensTest, WithTheToolbarOffTheKeysAreDrawnAtStartBeforeAnyTouch) {
  TempDeviceRoot device("no-toolbar");
  const std::string root = "--root '" + device.Path().string() + "' ";
  ASSERT_EQ(RunDevice(root + "install '" SKARLUND_PACKAGE_ROOT "'").exitCode, 0);
  SelectSurface(u"English");
  HideToolbar();
  // A first start shows the tips, dismissed here; the next start draws the keyboard untouched.
  device.WriteHostFile("tips.script", DismissTips(480, 640));
  ASSERT_EQ(RunDevice(root + "play '" + device.Host("tips.script").string() + "'").exitCode, 0);
  const fs::path shot = device.Host("start.png");
  device.WriteHostFile("start.script", "screenshot \"" + shot.string() + "\"\n");
  ASSERT_EQ(RunDevice(root + "play '" + device.Host("start.script").string() + "'").exitCode, 0);
  ExpectWholeKeys(shot, SkinGlyphs("vga"), 480, 640);
}

// The screen of a device with the build's keyboard freshly installed, after a script.
std::vector<COLORREF> ScreenAfter(const std::string& name, const std::string& screenOptions,
                                  const std::string& script) {
  TempDeviceRoot device(name);
  const std::string root = "--root '" + device.Path().string() + "' " + screenOptions + " ";
  EXPECT_EQ(RunDevice(root + "install '" SKARLUND_PACKAGE_ROOT "'").exitCode, 0);
  const fs::path shot = device.Host("screen.png");
  device.WriteHostFile("look.script", script + "wait 100\nscreenshot \"" + shot.string() + "\"\n");
  EXPECT_EQ(RunDevice(root + "play '" + device.Host("look.script").string() + "'").exitCode, 0);
  const HBITMAP picture = LoadPngFile(shot.string());
  const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt;
  std::vector<COLORREF> colours;
  if (pixels) colours.assign(pixels->pixels, pixels->pixels + std::size_t(pixels->width) * pixels->height);
  if (picture) DeleteObject(picture);
  return colours;
}

TEST(ScreensTest, ATipShowingThroughARotationLooksAsOnADeviceStartedTurned) {
  const std::vector<COLORREF> started = ScreenAfter("started-turned", "--landscape", "");
  const std::vector<COLORREF> rotated = ScreenAfter("rotated", "", "wait 100\nrotate 90\n");
  ASSERT_EQ(started.size(), 640u * 480u);
  EXPECT_TRUE(started == rotated) << "the first start's tip stands where it stood before the turn";
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Whether the field's caret, a black bar 14 units tall, stands anywhere above the panel.
bool CaretInView(const BitmapPixelView& screen, int panelTop, int unit) {
  for (int x = 0; x < screen.width; ++x) {
    int run = 0;
    for (int y = 0; y < panelTop; ++y) {
      run = screen.pixels[std::size_t(y) * screen.width + x] == RGB(0, 0, 0) ? run + 1 : 0;
      if (run >= 13 * unit) return true;
    }
  }
  return false;
}

TEST(ScreensTest, TextCopiedInTheFieldFillsASentenceSlotAndALongTextWrapsAndScrolls) {
  TempDeviceRoot device("person");
  const std::string root = "--root '" + device.Path().string() + "' ";
  ASSERT_EQ(RunDevice(root + "install '" SKARLUND_PACKAGE_ROOT "'").exitCode, 0);
  SelectSurface(u"English");
  // The demo's taps type "hello world " on the VGA portrait screen.
  std::ifstream demo(fs::path(SKARLUND_SOURCE_ROOT) / "host/demo/typing.script");
  std::string script;
  for (std::string line; std::getline(demo, line);)
    if (line.starts_with("tap") || line.starts_with("wait")) script += line + "\n";
  const fs::path shot = device.Host("long.png");
  script +=
      // "#@" shows the symbol pad, whose bar holds the function keys; the editing key twice opens
      // the edit menu: "Select All && Copy", then Right to the end of the text.
      "tap 336 615\ntap 280 335\ntap 280 335\ntap 240 453\ntap 336 478\n"
      // The number key twice opens sentence slots 1-4; a long press stores the clipboard in the
      // first, a tap sends it.
      "tap 120 335\ntap 120 335\ntap 240 399 1500\ntap 120 335\ntap 240 399\n"
      "expect-text \"hello world hello world \"\n"
      // The editing pad's Paste, forty times: far more rows than the field shows.
      "tap 280 335\n" +
      Repeated("tap 48 478\n", 40) + "screenshot \"" + shot.string() + "\"\n" + "expect-text \"" +
      Repeated("hello world ", 42) +
      "\"\n"
      // Undo takes back the last paste.
      "tap 48 615\nexpect-text \"" +
      Repeated("hello world ", 41) + "\"\n";
  device.WriteHostFile("person.script", script);
  ASSERT_EQ(RunDevice(root + "play '" + device.Host("person.script").string() + "'", true).exitCode, 0);

  const HBITMAP picture = LoadPngFile(shot.string());
  const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt;
  ASSERT_TRUE(pixels);
  EXPECT_TRUE(CaretInView(*pixels, 290, 2)) << "the field scrolled the caret into view";
  DeleteObject(picture);
}

}  // namespace
