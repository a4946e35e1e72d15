// The built package installed as a person installs it, headless, and used: on every kind of screen
// the keys show whole glyphs of the skin kept for it, also at a start without the toolbar; on VGA
// text copied in the field fills a sentence slot, and a text longer than the field wraps and
// scrolls.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/device_program.h"
#include "host/whole_glyphs.h"
#include "platform/images/png.h"
#include "platform/registry/registry.h"
#include "platform/testing/temp_device_root.h"
#include "platform/text/utf16.h"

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
  for (const RECT& key : keys.spilled)
    ADD_FAILURE() << "the key at " << key.left << "," << key.top << " has ink beyond its face";
  DeleteObject(picture);
}

struct Screen {
  const char* name;
  const char* options;  // skarlund-device's screen options
  int width, height;    // as shown
  const char* skin;     // the resolution class the skin is kept for
};

const Screen kScreens[] = {
    {"QVGA", "--screen qvga", 240, 320, "qvga"},
    {"QVGA landscape", "--screen qvga --landscape", 320, 240, "qvga"},
    {"VGA", "--screen vga", 480, 640, "vga"},
    {"VGA landscape", "--screen vga --landscape", 640, 480, "vga"},
    {"WVGA", "--screen 480x800", 480, 800, "vga"},
};

// A tap in the keyboard for each of the first start's tips, which it dismisses.
std::string DismissTips(int width, int height) {
  const std::string tap = "tap " + std::to_string(width / 2) + " " + std::to_string(height * 4 / 5) + "\n";
  return tap + tap + tap;
}

TEST(ScreensTest, EachScreenGetsTheSkinOfItsResolutionAndShowsWholeGlyphs) {
  std::map<std::string, WholeGlyphs> skins;
  for (const char* skin : {"qvga", "vga"}) skins.emplace(skin, SkinGlyphs(skin));
  for (const Screen& screen : kScreens) {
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

// The rows a letter's ink spans on a key face: the pixels brighter than any hint's ink can be
// (hints are drawn in the dimmer secondary ink), and the dimmer edges of their strokes that join
// them, down to half that brightness.
int LetterSpan(const BitmapPixelView& screen, const RECT& face, COLORREF key, int hintBrightness) {
  const auto brightness = [&](LONG x, LONG y) {
    return WholeGlyphs::Distance(screen.pixels[std::size_t(y) * screen.width + x], key);
  };
  std::vector<POINT> pending;
  std::set<std::pair<LONG, LONG>> seen;
  for (LONG y = face.top; y < face.bottom; ++y) {
    for (LONG x = face.left; x < face.right; ++x) {
      if (brightness(x, y) > hintBrightness && seen.insert({x, y}).second) pending.push_back({x, y});
    }
  }
  LONG top = face.bottom, bottom = face.top;
  while (!pending.empty()) {
    const POINT at = pending.back();
    pending.pop_back();
    top = std::min(top, at.y);
    bottom = std::max(bottom, at.y + 1);
    for (LONG dy = -1; dy <= 1; ++dy) {
      for (LONG dx = -1; dx <= 1; ++dx) {
        const LONG x = at.x + dx, y = at.y + dy;
        if (x < face.left || y < face.top || x >= face.right || y >= face.bottom) continue;
        if (brightness(x, y) > hintBrightness / 2 && seen.insert({x, y}).second) pending.push_back({x, y});
      }
    }
  }
  return std::max<int>(0, bottom - top);
}

// The heights in pixels of the letters on the Full QWERTY keys of a screenshot, by the character
// each key types: the letter rows are the rows of ten, ten and nine key faces (the bottom row has
// the space bar in its middle), their keys in the surface's key order.
std::map<char16_t, int> LetterHeights(const fs::path& shot, const WholeGlyphs& glyphs,
                                      std::u16string_view keys, int unit) {
  std::map<char16_t, int> heights;
  const HBITMAP picture = LoadPngFile(shot.string());
  const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt;
  if (!pixels) {
    ADD_FAILURE() << shot;
    return heights;
  }
  const COLORREF key = PaletteColour("key");
  const int hintBrightness = WholeGlyphs::Distance(PaletteColour("ink-secondary"), key);
  std::vector<RECT> faces = glyphs.KeyFaces(*pixels, 10 * unit);
  std::sort(faces.begin(), faces.end(),
            [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  std::vector<std::vector<RECT>> rows;
  for (const RECT& face : faces) {
    if (rows.empty() || std::abs(rows.back().front().top - face.top) > unit) rows.emplace_back();
    rows.back().push_back(face);
  }
  for (std::size_t r = 0; r + 2 < rows.size(); ++r) {
    if (rows[r].size() != 10 || rows[r + 1].size() != 10 || rows[r + 2].size() != 9) continue;
    std::vector<RECT> letterFaces(rows[r].begin(), rows[r].end());
    letterFaces.insert(letterFaces.end(), rows[r + 1].begin(), rows[r + 1].end());
    letterFaces.insert(letterFaces.end(), rows[r + 2].begin(), rows[r + 2].begin() + 4);
    letterFaces.insert(letterFaces.end(), rows[r + 2].begin() + 5, rows[r + 2].end());
    for (std::size_t n = 0; n < letterFaces.size() && n < keys.size(); ++n) {
      heights[keys[n]] = LetterSpan(*pixels, letterFaces[n], key, hintBrightness);
    }
    break;
  }
  EXPECT_EQ(heights.size(), keys.size()) << "the letter rows of " << shot;
  DeleteObject(picture);
  return heights;
}

// The capital of a small Latin or Cyrillic letter.
char16_t Capital(char16_t letter) {
  if (letter >= u'a' && letter <= u'z') return letter - 0x20;
  if (letter >= u'\u0430' && letter <= u'\u044F') return letter - 0x20;
  return letter;
}

// The letters of one height class: none more than a pixel taller than another.
void ExpectOneHeight(const std::map<char16_t, int>& heights, std::u16string_view letters,
                     const std::string& what) {
  int least = 1 << 20, most = 0;
  for (const char16_t letter : letters) {
    const auto found = heights.find(letter);
    if (found == heights.end()) continue;
    least = std::min(least, found->second);
    most = std::max(most, found->second);
  }
  EXPECT_LE(most - least, 1) << what << ": from " << least << " to " << most << " pixels";
}

TEST(ScreensTest, LettersOfOneCaseShareOneHeightOnEveryScreen) {
  struct Alphabet {
    const char* surfaces;
    std::u16string_view name;
    std::u16string_view keys;       // the Full QWERTY keys in key order, small letters
    std::u16string_view shortOnes;  // small letters of the x-height
    std::u16string_view tallOnes;   // small letters with an ascender, taller than the short ones
    std::u16string_view capitals;   // capitals without a descender
    std::u16string_view marked;     // pairs: a small letter with a mark above, the letter without it
  };
  const Alphabet alphabets[] = {
      {"english", u"English", u"qwertyuiopasdfghjkl'zxcvbnm.", u"acemnorsuvwxz", u"bdhkl",
       u"WERTYUIOPASDFGHKLZXCVBNM", u""},
      {"russian,english", u"Russian", u"йцукенгшщзфывапролджячсмитьб", u"кенгшзывапоячсмитьлж", u"б",
       u"КЕНГШЗФЫВАПРОЛЖЯЧСМИТЬБ", u"йи"},
  };
  std::map<std::string, WholeGlyphs> skins;
  for (const char* skin : {"qvga", "vga"}) skins.emplace(skin, SkinGlyphs(skin));
  for (const Screen& screen : kScreens) {
    for (const Alphabet& alphabet : alphabets) {
      SCOPED_TRACE(std::string(screen.name) + " " + alphabet.surfaces);
      TempDeviceRoot device("letters");
      const std::string root = "--root '" + device.Path().string() + "' " + screen.options + " ";
      ASSERT_EQ(RunDevice(root + "install --surfaces " + alphabet.surfaces + " '" SKARLUND_PACKAGE_ROOT "'")
                    .exitCode,
                0);
      SelectSurface(alphabet.name);
      const int unit = std::min(screen.width, screen.height) / 240;
      const fs::path small = device.Host("small.png");
      const fs::path capital = device.Host("capital.png");
      // The toolbar's first button, SHIFT, shows every key's capital.
      const std::string shift =
          "tap " + std::to_string(screen.width / 10) + " " + std::to_string(screen.height - 12 * unit) + "\n";
      device.WriteHostFile("look.script", DismissTips(screen.width, screen.height) +
                                              "wait 100\nscreenshot \"" + small.string() + "\"\n" + shift +
                                              "wait 100\nscreenshot \"" + capital.string() + "\"\n");
      ASSERT_EQ(RunDevice(root + "play '" + device.Host("look.script").string() + "'").exitCode, 0);
      const WholeGlyphs& glyphs = skins.at(screen.skin);
      const std::map<char16_t, int> smalls = LetterHeights(small, glyphs, alphabet.keys, unit);
      ExpectOneHeight(smalls, alphabet.shortOnes, "the short small letters");
      ExpectOneHeight(smalls, alphabet.tallOnes, "the tall small letters");
      const auto height = [&smalls](char16_t letter) {
        const auto found = smalls.find(letter);
        return found == smalls.end() ? 0 : found->second;
      };
      for (const char16_t tall : alphabet.tallOnes)
        EXPECT_GT(height(tall), height(alphabet.shortOnes[0])) << "a tall letter is taller";
      std::map<char16_t, int> capitals;
      const std::map<char16_t, int> shown = LetterHeights(capital, glyphs, alphabet.keys, unit);
      // The keys are the same; their letters are the capitals now.
      for (std::size_t n = 0; n < alphabet.keys.size(); ++n) {
        const auto found = shown.find(alphabet.keys[n]);
        if (found != shown.end()) capitals[Capital(alphabet.keys[n])] = found->second;
      }
      ExpectOneHeight(capitals, alphabet.capitals, "the capitals");
      // A mark above a letter adds to its height, in both cases: the letter is not made smaller.
      for (std::size_t i = 0; i + 1 < alphabet.marked.size(); i += 2) {
        const char16_t marked = alphabet.marked[i], plain = alphabet.marked[i + 1];
        EXPECT_GT(height(marked), height(plain)) << Utf16ToUtf8(std::u16string(1, marked));
        EXPECT_GT(capitals[Capital(marked)], capitals[Capital(plain)])
            << Utf16ToUtf8(std::u16string(1, marked));
      }
    }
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
  EXPECT_EQ(RunDevice("--root '" + device.Path().string() + "' " + screenOptions +
                      " install '" SKARLUND_PACKAGE_ROOT "'")
                .exitCode,
            0);
  return PlayedScreen(device, screenOptions, script);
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

TEST(ScreensTest, WhileAWordIsTypedTheFieldsRowsKeepAboveTheKeyboardsButton) {
  TempDeviceRoot device("button");
  const std::string root = "--root '" + device.Path().string() + "' ";
  ASSERT_EQ(RunDevice(root + "install '" SKARLUND_PACKAGE_ROOT "'").exitCode, 0);
  SelectSurface(u"English");
  // "hello " sixty times fills more rows than the field shows; an "h" then brings up the "..."
  // button over the field's bottom right, from y 248 on the VGA screen.
  const fs::path shot = device.Host("typing.png");
  device.WriteHostFile(
      "typing.script",
      DismissTips(480, 640) +
          Repeated("tap 262 480\ntap 118 410\ntap 406 480\ntap 406 480\ntap 406 410\ntap 240 550\n", 60) +
          "tap 262 480\nwait 100\nscreenshot \"" + shot.string() + "\"\n");
  ASSERT_EQ(RunDevice(root + "play '" + device.Host("typing.script").string() + "'").exitCode, 0);
  const HBITMAP picture = LoadPngFile(shot.string());
  const std::optional<BitmapPixelView> pixels = picture ? BitmapPixels(picture) : std::nullopt;
  ASSERT_TRUE(pixels);
  EXPECT_TRUE(CaretInView(*pixels, 246, 2));
  // The row beside the button is left empty rather than run on under it.
  int inkBesideButton = 0;
  for (int y = 250; y < 290; ++y) {
    for (int x = 12; x < 396; ++x)
      inkBesideButton += pixels->pixels[std::size_t(y) * pixels->width + x] == RGB(0, 0, 0);
  }
  EXPECT_EQ(inkBesideButton, 0) << "text in the row the button covers";
  DeleteObject(picture);
}

}  // namespace
