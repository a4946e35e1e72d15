// Runs the built skingen as the build does, and its failures by exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/images/png.h"
#include "platform/testing/temp_device_root.h"

namespace {

// Goes through the shell, so paths in the arguments have to be passed through Quoted. The status
// from std::system is a wait status, whose exit code is meaningful only after a normal exit; a run
// ended by a signal gives -1, which matches no expected code. Messages are discarded, as the tests
// look at codes and files only.
int Skingen(const std::string& arguments) {
  const std::string command = std::string(SKINGEN_PATH) + " " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep spaces and other shell characters literal; the path itself must not contain a
// single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// inputs_ holds the skin folder and the glyph table, the two arguments that follow the command's
// name in each mode.
class SkingenCli : public ::testing::Test {
 protected:
  TempDeviceRoot folder_{"skingen"};
  const std::string inputs_ = Quoted(SKARLUND_SOURCE_ROOT "/data/skins") + " " +
                              Quoted(SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt");
};

TEST_F(SkingenCli, InstallsTheVgaSkinTheSoundsAndTheDllsBitmaps) {
  ASSERT_EQ(Skingen("install " + inputs_ + " " + Quoted(folder_.Path())), 0);
  EXPECT_TRUE(std::filesystem::exists(folder_.Host("Resources/style1.png")));
  EXPECT_TRUE(std::filesystem::exists(folder_.Host("Resources/large/btn1.png")));
  // Installed files carry plain names even in the size folders; the suffixed form belongs to the
  // package.
  EXPECT_FALSE(std::filesystem::exists(folder_.Host("Resources/large/btn1.png.vga.large")));
  for (const char* sound : {"kbvoice.wav", "slide.wav", "option.wav"})
    EXPECT_TRUE(std::filesystem::exists(folder_.Host(std::string("Surfaces/") + sound))) << sound;
  const struct {
    const char* file;
    int width, height;
  } bitmaps[] = {{"210.png", 10, 6}, {"222.png", 16, 16}, {"223.png", 32, 16}};
  for (const auto& bitmap : bitmaps) {
    HBITMAP image = LoadPngFile(folder_.Host(std::string("skarlund.dll.res/") + bitmap.file).string());
    BITMAP info{};
    ASSERT_NE(GetObjectW(AsGdiObject(image), sizeof info, &info), 0) << bitmap.file;
    EXPECT_EQ(info.bmWidth, bitmap.width);
    EXPECT_EQ(info.bmHeight, bitmap.height);
    DeleteObject(image);
  }
}

TEST_F(SkingenCli, PackagesBothResolutionsUnderTheirShippedNames) {
  ASSERT_EQ(Skingen("package " + inputs_ + " " + Quoted(folder_.Path())), 0);
  // One file of each kind: a top-level image in both resolutions, size folder images with the
  // folder's name last, and a sound, which takes no suffix.
  for (const char* file :
       {"Resources/indics.png.vga", "Resources/indics.png.qvga", "Resources/large/btn1.png.vga.large",
        "Resources/xsmall/space.png.qvga.xsmall", "Surfaces/slide.wav"})
    EXPECT_TRUE(std::filesystem::exists(folder_.Host(file))) << file;
  EXPECT_FALSE(std::filesystem::exists(folder_.Host("Resources/indics.png")));
}

TEST_F(SkingenCli, DrawsTheContactSheet) {
  ASSERT_EQ(Skingen("sheet " + inputs_ + " 1 " + Quoted(folder_.Host("sheet.png"))), 0);
  HBITMAP sheet = LoadPngFile(folder_.Host("sheet.png").string());
  EXPECT_NE(sheet, nullptr);
  DeleteObject(sheet);
}

TEST_F(SkingenCli, ReportsBadArgumentsAndInputs) {
  // Exit code 2 stands for a bad command line: a unit out of range, a missing output folder, an
  // unknown command.
  EXPECT_EQ(Skingen("sheet " + inputs_ + " 3 " + Quoted(folder_.Host("sheet.png"))), 2) << "units are 1 or 2";
  EXPECT_EQ(Skingen("install " + inputs_), 2);
  EXPECT_EQ(Skingen("paint " + inputs_ + " a"), 2);
  // Here the command line is well formed and the glyph table is the real one, so the failure has
  // to come from the skin folder's contents, and the code is 1.
  folder_.WriteHostFile("skin/palette.txt", "colour panel red\n");
  folder_.WriteHostFile("skin/layout.txt", "");
  EXPECT_EQ(
      Skingen("install " + Quoted(folder_.Host("skin")) + " " +
              Quoted(SKARLUND_SOURCE_ROOT "/data/glyphs/glyphs.txt") + " " + Quoted(folder_.Host("out"))),
      1);
}

}  // namespace
