/*
 * Checks that a numbered bitmap of a loaded module is read from the PNG beside it, and that other
 * lookups give null. Before each test the fixture lays out a module with the single resource 223
 * under the device root and loads it, and the tests use its handle.
 */
#include "platform/images/bitmap_resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics/test_canvas.h"
#include "platform/images/png.h"
#include "platform/modules/modules.h"
#include "platform/testing/device_root_test.h"

namespace {

class BitmapResourcesTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Host("Windows/Icons.dll.res"));
    std::filesystem::copy_file(TEST_MODULE_PATH, Host("Windows/Icons.dll"));
    // Width and height differ, so a loader that swapped them would fail the size checks.
    TestCanvas icon(32, 16, RGB(192, 192, 192));
    ASSERT_TRUE(SaveBitmapAsPng(icon.bitmap(), Host("Windows/Icons.dll.res/223.png").string()));
    module_ = LoadLibraryW(u"\\Windows\\Icons.dll");
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }
  HMODULE module_ = nullptr;
};

TEST_F(BitmapResourcesTest, ANumberedBitmapIsThePngBesideTheModule) {
  EXPECT_EQ(BitmapResourcePath(module_, 223), u"\\Windows\\Icons.dll.res\\223.png");
  HBITMAP bitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(223));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectW(AsGdiObject(bitmap), sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 32);
  EXPECT_EQ(info.bmHeight, 16);
  DeleteObject(bitmap);
}

TEST_F(BitmapResourcesTest, MissingResourcesAreNotFound) {
  // Three ways to miss: a number without a file, a name instead of a number, and a made-up module
  // handle.
  EXPECT_EQ(LoadBitmapW(module_, MAKEINTRESOURCEW(222)), nullptr);
  EXPECT_EQ(LoadBitmapW(module_, u"ICON"), nullptr);
  EXPECT_EQ(LoadBitmapW(reinterpret_cast<HMODULE>(std::uintptr_t{0x40}), MAKEINTRESOURCEW(223)), nullptr);
}

}  // namespace
