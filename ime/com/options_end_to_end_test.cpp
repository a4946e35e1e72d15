// The keyboard's options end to end: the options view and the options dialog, played on
// skarlund-device with the build's keyboard installed, judged by screenshots, what the device
// said and the registry it left.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"
#include "platform/testing/temp_device_root.h"

namespace {

constexpr char kClassKey[] = "HKCR\\CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";

// Places on the VGA screen: the options function key, the four option rows (and menu entries),
// the toolbar's next-page and back buttons, two letter keys, and the options dialog's controls.
constexpr char kOptionsKey[] = "tap 360 334\n";
constexpr int kRowY[] = {397, 451, 505, 559};
constexpr char kNextPage[] = "tap 336 615\n";
constexpr char kBack[] = "tap 432 615\n";

std::string TapRow(int row) { return "tap 240 " + std::to_string(kRowY[row]) + "\n"; }

struct ProgramRun {
  int exitCode;
  std::string output;  // stdout and stderr
};

ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
  const std::string command = "'" + program + "' " + arguments + " 2>&1";
  ProgramRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class OptionsEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path package = device_.Host("package");
    std::filesystem::create_directories(package);
    std::filesystem::copy(std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files",
                          package / "Program Files", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(device_.Host("root"));
    ASSERT_EQ(Device("install --surfaces english,chinese '" + package.string() + "'").exitCode, 0);
    ASSERT_EQ(Reg("set '" + std::string(kClassKey) + "' /v 6 /t REG_SZ /d English").exitCode, 0);
    // Dismisses the first-start tips, which would take the first taps.
    ASSERT_EQ(Play("tap 240 500\ntap 240 500\ntap 240 500\ntap 240 500\n").exitCode, 0);
  }

  std::string Root() { return "--root '" + device_.Host("root").string() + "' "; }
  ProgramRun Device(const std::string& arguments) {
    return RunProgram(SKARLUND_DEVICE_PROGRAM, Root() + arguments);
  }
  ProgramRun Reg(const std::string& arguments) {
    return RunProgram(SKARLUND_REG_PROGRAM, Root() + arguments);
  }
  // Plays a script in a fresh start of the device.
  ProgramRun Play(const std::string& script) {
    device_.WriteHostFile("play.script", script);
    return Device("play '" + device_.Host("play.script").string() + "'");
  }
  std::string Shot(const std::string& name) {
    return "wait 1s\nscreenshot \"" + device_.Host(name + ".png").string() + "\"\n";
  }
  // The screenshot's rows from `top` to `bottom`, one colour a pixel, from column `left` on.
  std::vector<COLORREF> Rows(const std::string& name, int top, int bottom, int left = 0) {
    std::vector<COLORREF> rows;
    HBITMAP screen = LoadPngFile(device_.Host(name + ".png").string());
    if (!screen) return rows;
    if (const std::optional<BitmapPixelView> pixels = BitmapPixels(screen)) {
      for (int y = top; y < bottom && y < pixels->height; ++y) {
        for (int x = left; x < pixels->width; ++x)
          rows.push_back(pixels->pixels[y * pixels->width + x] & 0xFFFFFF);
      }
    }
    DeleteObject(reinterpret_cast<HGDIOBJ>(screen));
    return rows;
  }
  std::string Stored(const std::string& name) {
    return Reg("query '" + std::string(kClassKey) + "' /v " + name).output;
  }

  TempDeviceRoot device_{"options-e2e"};
};

TEST_F(OptionsEndToEndTest, TheViewOpensFromItsKeyAndTurnsItsPagesBothWays) {
  const ProgramRun run =
      Play(Shot("keyboard") + kOptionsKey + Shot("page1") + kNextPage + Shot("page2") + kNextPage +
           Shot("page3") + kNextPage + Shot("again1") + "slide 400 480 -> 100 480 200ms\n" + Shot("slid2") +
           "slide 100 480 -> 400 480 200ms\n" + Shot("back1") + kBack + Shot("keyboardAgain"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto keys = [&](const std::string& name) { return Rows(name, 370, 590); };
  ASSERT_FALSE(keys("page1").empty());
  EXPECT_NE(keys("page1"), keys("keyboard"));
  EXPECT_NE(keys("page2"), keys("page1"));
  EXPECT_NE(keys("page3"), keys("page2"));
  EXPECT_EQ(keys("again1"), keys("page1"));
  EXPECT_EQ(keys("slid2"), keys("page2"));
  EXPECT_EQ(keys("back1"), keys("page1"));
  EXPECT_EQ(keys("keyboardAgain"), keys("keyboard"));
  // The toolbar shows the view's set: its page label changes with the page.
  EXPECT_NE(Rows("page1", 590, 640), Rows("page2", 590, 640));
}

TEST_F(OptionsEndToEndTest, CheckRowsActWhereTheirSettingsAreRead) {
  // Sound off: a key press plays no click; then on, from page 3.
  const ProgramRun quiet = Play(Shot("withToolbar") + "tap 24 395\n");
  EXPECT_EQ(quiet.output.find("kbvoice.wav]"), std::string::npos) << quiet.output;
  const ProgramRun sound =
      Play(std::string(kOptionsKey) + kNextPage + kNextPage + TapRow(1) + kBack + "tap 24 395\n");
  ASSERT_EQ(sound.exitCode, 0) << sound.output;
  EXPECT_NE(sound.output.find("kbvoice.wav]"), std::string::npos) << sound.output;

  // The toolbar goes at the next start, and the keyboard keeps its four key rows.
  const ProgramRun toolbar =
      Play(std::string(kOptionsKey) + kNextPage + kNextPage + TapRow(3) + Shot("toolbarStays"));
  ASSERT_EQ(toolbar.exitCode, 0) << toolbar.output;
  EXPECT_NE(toolbar.output.find("This option only applies after rebooting!"), std::string::npos)
      << toolbar.output;
  ASSERT_EQ(Play(Shot("noToolbar")).exitCode, 0);
  // Until then the toolbar stays, buttons and all.
  const std::vector<COLORREF> strip = Rows("toolbarStays", 590, 640);
  EXPECT_GT(std::set<COLORREF>(strip.begin(), strip.end()).size(), 8u);
  // Without the toolbar the panel is four rows high: where the candidate bar was, the application
  // shows.
  EXPECT_NE(Rows("noToolbar", 300, 340), Rows("withToolbar", 300, 340));
  EXPECT_NE(Stored("54").find("01000000"), std::string::npos) << Stored("54");
}

TEST_F(OptionsEndToEndTest, MistypingCorrectionOffMatchesTheKeysAsTyped) {
  constexpr char kFroen[] = "tap 190 465\ntap 167 395\ntap 407 395\ntap 119 395\ntap 357 540\n";
  const ProgramRun corrected = Play(kFroen + Shot("corrected"));
  ASSERT_EQ(corrected.exitCode, 0) << corrected.output;
  const ProgramRun literal =
      Play(std::string(kOptionsKey) + kNextPage + TapRow(2) + kBack + kFroen + Shot("literal"));
  ASSERT_EQ(literal.exitCode, 0) << literal.output;
  // With the neighbours of each key the bar offers words ("frown", "friend"); without them only
  // the typed letters, and the rest of the bar stays empty.
  EXPECT_NE(Rows("literal", 300, 370), Rows("corrected", 300, 370));
  const auto colours = [&](const std::string& name) {
    const std::vector<COLORREF> rest = Rows(name, 300, 370, 100);
    return std::set<COLORREF>(rest.begin(), rest.end()).size();
  };
  EXPECT_LT(colours("literal"), colours("corrected"));
}

TEST_F(OptionsEndToEndTest, WithStrokeSupportAStrokeFiltersTheChineseCandidates) {
  ASSERT_EQ(Reg("set '" + std::string(kClassKey) + "' /v 6 /t REG_SZ /d Chinese").exitCode, 0);
  constexpr char kZhong[] = "tap 24 540\ntap 262 465\ntap 407 395\ntap 357 540\ntap 214 465\n";
  constexpr char kHorizontalStroke[] = "slide 60 450 -> 300 450 300ms\n";
  const ProgramRun off = Play(std::string(kZhong) + Shot("pinyin") + kHorizontalStroke + Shot("unfiltered"));
  ASSERT_EQ(off.exitCode, 0) << off.output;
  ASSERT_EQ(Reg("set '" + std::string(kClassKey) + "' /v 47 /t REG_BINARY /d 01000000").exitCode, 0);
  const ProgramRun on = Play(std::string(kZhong) + kHorizontalStroke + Shot("filtered"));
  ASSERT_EQ(on.exitCode, 0) << on.output;
  const auto bar = [&](const std::string& name) { return Rows(name, 300, 370); };
  ASSERT_FALSE(bar("filtered").empty());
  EXPECT_NE(bar("filtered"), bar("pinyin"));
  // Without stroke support the slide switches the layout and leaves no stroke behind.
  EXPECT_NE(bar("filtered"), bar("unfiltered"));
}

TEST_F(OptionsEndToEndTest, TheSizeAndLayoutMenusChangeTheKeyboard) {
  ASSERT_EQ(Play(Shot("standard")).exitCode, 0);
  const ProgramRun size = Play(std::string(kOptionsKey) + TapRow(0) + TapRow(0) + Shot("large"));
  ASSERT_EQ(size.exitCode, 0) << size.output;
  EXPECT_NE(Rows("large", 250, 300), Rows("standard", 250, 300));
  EXPECT_NE(Stored("28").find("01000000"), std::string::npos) << Stored("28");

  const ProgramRun layout = Play(std::string(kOptionsKey) + TapRow(1) + TapRow(1) + Shot("phonePad"));
  ASSERT_EQ(layout.exitCode, 0) << layout.output;
  EXPECT_NE(Rows("phonePad", 400, 600), Rows("large", 400, 600));
  EXPECT_NE(Stored("43").find("01000000"), std::string::npos) << Stored("43");
}

TEST_F(OptionsEndToEndTest, TheHelpMenuAsksTheBrowserForThePagesBesideTheKeyboard) {
  const ProgramRun help = Play(std::string(kOptionsKey) + TapRow(3) + TapRow(0) + TapRow(3) + TapRow(1));
  ASSERT_EQ(help.exitCode, 0) << help.output;
  EXPECT_NE(help.output.find(
                "[start] \\windows\\iexplore.exe \"file:///Program%20Files/Skarlund/Skarlund4Help.htm\""),
            std::string::npos)
      << help.output;
  EXPECT_NE(help.output.find("/updateservice.aspx?\""), std::string::npos) << help.output;
  EXPECT_TRUE(std::filesystem::exists(device_.Host("root/Program Files/Skarlund/Skarlund4Help.htm")));
  EXPECT_TRUE(std::filesystem::exists(device_.Host("root/Program Files/Skarlund/wizard1.htm")));
}

TEST_F(OptionsEndToEndTest, TheOptionsDialogIsAnsweredByTapsAndSavesOnlyOnOk) {
  ASSERT_EQ(Reg("set '" + std::string(kClassKey) + "' /v KeepRightOnLandscape /t REG_SZ /d 0").exitCode, 0);
  ASSERT_EQ(Reg("set '" + std::string(kClassKey) +
                "' /v SurfaceFolder /t REG_SZ /d '\\Program Files\\Skarlund\\Surfaces\\'")
                .exitCode,
            0);
  // Cancel: the Right placement and an "x" typed into the folder are not kept.
  const ProgramRun cancelled =
      Play("options\n" + Shot("dialog") + "tap 333 69\ntap 240 114\ntap 72 540\ntap 40 334\n" +
           Shot("changed") + "tap 264 262\n" + Shot("closed"));
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.output;
  EXPECT_NE(Rows("dialog", 0, 290), Rows("closed", 0, 290));
  EXPECT_NE(Rows("changed", 60, 130), Rows("dialog", 60, 130));
  EXPECT_NE(Stored("KeepRightOnLandscape").find("REG_SZ    0"), std::string::npos);
  EXPECT_EQ(Stored("SurfaceFolder").find("x"), std::string::npos);

  // OK: Center and the folder with a letter more, then the note about the restart.
  const ProgramRun accepted =
      Play("options\ntap 173 69\ntap 240 114\ntap 72 540\ntap 40 334\ntap 395 262\n" + Shot("accepted"));
  ASSERT_EQ(accepted.exitCode, 0) << accepted.output;
  EXPECT_NE(accepted.output.find("The change(s) will be applied after you reboot the system."),
            std::string::npos)
      << accepted.output;
  EXPECT_NE(Stored("KeepRightOnLandscape").find("REG_SZ    1"), std::string::npos)
      << Stored("KeepRightOnLandscape");
  EXPECT_NE(Stored("SurfaceFolder").find("\\Program Files\\Skarlund\\Surfaces\\x"), std::string::npos)
      << Stored("SurfaceFolder");
  // The next opening shows what was saved.
  ASSERT_EQ(Play("options\n" + Shot("reopened")).exitCode, 0);
  EXPECT_NE(Rows("reopened", 60, 130), Rows("dialog", 60, 130));
}

}  // namespace
