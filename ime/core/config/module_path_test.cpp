/*
 * Checks the building of a path that puts a file in the same folder as a module. One test passes
 * module paths as plain strings; the fixture's tests copy a real module into the device root as
 * skarlund.dll, load it and look it up by that name. A failed lookup is expected to leave an empty
 * string in the buffer.
 */
#include "ime/core/config/module_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ime/core/config/config_store.h"
#include "ime/core/config/settings_test_support.h"
#include "platform/modules/modules.h"
#include "platform/text/utf16.h"

namespace {

TEST(PathBesideModuleTest, CutsAtTheLastSeparatorWhateverTheModulesName) {
  const struct {
    std::u16string_view module, file;
    std::size_t capacity;
    std::optional<std::u16string> path;
  } cases[] = {
      {u"\\Program Files\\Skarlund\\skarlund.dll", u"Surfaces\\", 260,
       u"\\Program Files\\Skarlund\\Surfaces\\"},
      {u"/opt/skarlund/lib/libskarlund.so", u"a.png", 260, u"/opt/skarlund/lib/a.png"},
      {u"\\a\\m.dll", u"bc", 6, u"\\a\\bc"},
      {u"\\a\\m.dll", u"bcd", 6, std::nullopt},  // 6 units leave no room for the terminator
      {u"skarlund.dll", u"x", 260, std::nullopt},
  };
  // The capacity counts the terminator: \a\bc is 5 units and fits in 6, while \a\bcd is 6 units
  // and does not. A module name without a separator has no folder to cut out, so it gives no path.
  for (const auto& c : cases) EXPECT_EQ(PathBesideModule(c.module, c.file, c.capacity), c.path);
}

class ModuleRelativePathTest : public SettingsKeyTest {
 protected:
  // Installs a module as skarlund.dll in the folder (a device path below the root) and loads it.
  HMODULE LoadAsSkarlund(const std::string& folder) {
    std::filesystem::create_directories(root_.Host(folder));
    std::filesystem::copy_file(TEST_MODULE_PATH, root_.Host(folder + "/skarlund.dll"));
    module_ = LoadLibraryW((u"\\" + Utf8ToUtf16(folder) + u"\\skarlund.dll").c_str());
    EXPECT_NE(module_, nullptr);
    return module_;
  }
  void TearDown() override {
    // The module is released while the device root holding its file still exists, since root_ is
    // destroyed only after TearDown.
    if (module_) FreeLibrary(module_);
    SettingsKeyTest::TearDown();
  }
  HMODULE module_ = nullptr;
};

TEST_F(ModuleRelativePathTest, FilesAreFoundBesideTheLoadedDll) {
  char16_t out[MAX_PATH];
  EXPECT_FALSE(GetModuleRelativePath(u"skarlund.dll", u"Surfaces\\", out)) << "not loaded yet";
  EXPECT_EQ(out[0], u'\0');
  ConfigStore store;
  EXPECT_EQ(TextOf(store.SurfacesFolderPath()), u"") << "nothing to load surfaces from";

  LoadAsSkarlund("Program Files/Skarlund");
  ASSERT_TRUE(GetModuleRelativePath(u"skarlund.dll", u"Resources\\style1.png", out));
  EXPECT_EQ(std::u16string(out), u"\\Program Files\\Skarlund\\Resources\\style1.png");
  // This store gave an empty path before the load, so an empty answer must not be kept as the
  // final one.
  EXPECT_EQ(TextOf(store.SurfacesFolderPath()), u"\\Program Files\\Skarlund\\Surfaces\\");
  // Clearing module_ in the same step keeps TearDown from freeing the library a second time.
  FreeLibrary(std::exchange(module_, nullptr));
  EXPECT_EQ(TextOf(store.SurfacesFolderPath()), u"\\Program Files\\Skarlund\\Surfaces\\") << "kept once set";
}

TEST_F(ModuleRelativePathTest, APathThatWouldNotFitFails) {
  const std::string folder(250, 'f');
  LoadAsSkarlund(folder);
  char16_t out[MAX_PATH];
  EXPECT_TRUE(GetModuleRelativePath(u"skarlund.dll", u"x", out));
  EXPECT_FALSE(GetModuleRelativePath(u"skarlund.dll", u"Surfaces\\", out));
  EXPECT_EQ(out[0], u'\0');
}

}  // namespace
