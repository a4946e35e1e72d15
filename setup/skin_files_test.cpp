/*
 * Runs the skin functions on files below the fixture's device root and compares the whole tree
 * afterwards. Ship writes the files through host paths, the function under test gets the same
 * folder as a device path, and Resources reads it back as a map from relative path to contents.
 * One comparison of maps thus covers names, contents and leftovers together, though not empty
 * folders, which FilesUnder passes over.
 */
#include "setup/skin_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/device_root_test.h"
#include "platform/text/utf16.h"
#include "setup/setup_test_support.h"

namespace {

// The device form of the folder that Ship and Resources spell as a host path; the three must
// change together.
constexpr char16_t kResources[] = u"\\Program Files\\Skarlund\\Resources";

class SkinFilesTest : public DeviceRootTest {
 protected:
  void Ship(const std::map<std::string, std::string>& files) {
    for (const auto& [path, contents] : files)
      WriteHostFile("Program Files/Skarlund/Resources/" + path, contents);
  }
  std::map<std::string, std::string> Resources() const {
    return FilesUnder(Host("Program Files/Skarlund/Resources"));
  }
};

// ".large" is exactly as long as the suffix, and HasSuffix wants a longer name, since stripping
// would leave an empty one. inner.large does end with the suffix, but it is a folder: it is
// neither renamed nor entered.
TEST_F(SkinFilesTest, StripsTheSizeSuffixOnlyFromNamesThatEndWithIt) {
  Ship({{"large/btn1.png.vga.large", "v"},
        {"large/btn1.png.qvga.large", "q"},
        {"large/readme.txt", "kept"},
        {"large/.large", "too short to strip"},
        {"large/inner.large/x.png.vga.large", "in a subfolder"}});
  StripSizeSuffix(std::u16string(kResources) + u"\\large", u".large");
  EXPECT_EQ(Resources(),
            (std::map<std::string, std::string>{{"large/btn1.png.vga", "v"},
                                                {"large/btn1.png.qvga", "q"},
                                                {"large/readme.txt", "kept"},
                                                {"large/.large", "too short to strip"},
                                                {"large/inner.large/x.png.vga.large", "in a subfolder"}}));
  // ListFolder gives no entries for a missing folder, so the loop has nothing to do.
  EXPECT_NO_THROW(StripSizeSuffix(std::u16string(kResources) + u"\\normal", u".normal")) << "no such folder";
}

TEST_F(SkinFilesTest, KeepsOneResolutionAtEveryDepth) {
  const struct {
    void (*keep)(std::u16string_view);
    std::string screen;
  } cases[] = {{KeepVgaResources, "vga"}, {KeepQvgaResources, "qvga"}};
  for (const auto& c : cases) {
    // Without this the second round would find the stripped names of the first and go through the
    // replacing branch of RenameShippedFile.
    std::filesystem::remove_all(Host("Program Files"));
    Ship(kShippedSkin);
    // The size suffix has to go first: btn1.png.vga.large ends with neither ".vga" nor ".qvga", so
    // KeepResolution would pass over it.
    for (const char* size : {"large", "landscape", "xsmall"})
      StripSizeSuffix(std::u16string(kResources) + u"\\" + Utf8ToUtf16(size), u"." + Utf8ToUtf16(size));
    c.keep(kResources);
    EXPECT_EQ(Resources(), PreparedSkin(c.screen)) << c.screen;
  }
}

TEST_F(SkinFilesTest, SuffixesMatchInTheirExactCase) {
  Ship({{"a.png.VGA", "upper"}, {"b.png.Qvga", "mixed"}, {"c.png.vga", "v"}});
  KeepVgaResources(kResources);
  EXPECT_EQ(Resources(), (std::map<std::string, std::string>{
                             {"a.png.VGA", "upper"}, {"b.png.Qvga", "mixed"}, {"c.png", "v"}}));
}

TEST_F(SkinFilesTest, AShippedFileReplacesTheOneOfAnEarlierInstallation) {
  // style1.png makes the first move fail; it is then deleted and the move tried again.
  Ship({{"style1.png", "old"}, {"style1.png.vga", "new"}, {"style1.png.qvga", "other"}});
  KeepVgaResources(kResources);
  EXPECT_EQ(Resources(), (std::map<std::string, std::string>{{"style1.png", "new"}}));
}

TEST_F(SkinFilesTest, AFailedRenameStopsThePreparationNamingBothPaths) {
  // b.png is a folder here, so RenameShippedFile may not delete it to make room and throws. That
  // a.png is done and c.png.vga untouched relies on the folder being listed in name order.
  Ship({{"a.png.vga", "a"}, {"b.png/in the way", "folder"}, {"b.png.vga", "b"}, {"c.png.vga", "c"}});
  try {
    KeepVgaResources(kResources);
    FAIL() << "the folder in the way went unnoticed";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(),
                 "MoveFile \\Program Files\\Skarlund\\Resources\\b.png.vga -> "
                 "\\Program Files\\Skarlund\\Resources\\b.png");
  }
  EXPECT_EQ(Resources(),
            (std::map<std::string, std::string>{
                {"a.png", "a"}, {"b.png/in the way", "folder"}, {"b.png.vga", "b"}, {"c.png.vga", "c"}}))
      << "the files after the failing one stay as shipped";
}

TEST_F(SkinFilesTest, DeletesAWholeTree) {
  Ship(kShippedSkin);
  // The second call below finds nothing to list, and the result of RemoveDirectoryW is ignored, so
  // a missing tree passes quietly.
  DeleteFolderTree(kResources);
  EXPECT_FALSE(std::filesystem::exists(Host("Program Files/Skarlund/Resources")));
  EXPECT_TRUE(std::filesystem::exists(Host("Program Files/Skarlund")));
  EXPECT_NO_THROW(DeleteFolderTree(kResources)) << "already gone";
}

}  // namespace
