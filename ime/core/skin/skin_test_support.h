#pragma once
// For tests: a device of its own with a module loaded as "\Program Files\Skarlund\skarlund.dll",
// so the files beside it are the skin's and the sounds' folders, and small images written there.

#include <filesystem>
#include <string>

#include "ime/core/config/settings_test_support.h"
#include "platform/images/png.h"
#include "platform/modules/modules.h"

class SkinDeviceTest : public SettingsKeyTest {
 protected:
  static constexpr char kInstallFolder[] = "Program Files/Skarlund";

  void SetUp() override {
    SettingsKeyTest::SetUp();
    std::filesystem::create_directories(root_.Host(kInstallFolder));
    std::filesystem::copy_file(TEST_MODULE_PATH, root_.Host(std::string(kInstallFolder) + "/skarlund.dll"));
    module_ = LoadLibraryW(u"\\Program Files\\Skarlund\\skarlund.dll");
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
    SettingsKeyTest::TearDown();
  }

  // An image of one colour at a path below the install folder ("Resources/large/btn2.png").
  void WriteImage(const std::string& relative, int width, int height, COLORREF colour) {
    const std::filesystem::path path = root_.Host(std::string(kInstallFolder) + "/" + relative);
    std::filesystem::create_directories(path.parent_path());
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(dc, AsGdiObject(bitmap));
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, previous);
    DeleteDC(dc);
    ASSERT_TRUE(SaveBitmapAsPng(bitmap, path.string()));
    DeleteObject(bitmap);
  }

  HMODULE module_ = nullptr;
};
