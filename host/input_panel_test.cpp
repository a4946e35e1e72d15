#include <gtest/gtest.h>

#include <sstream>

#include "host/device_session.h"
#include "host/installed_device_test.h"
#include "host/script_player.h"
#include "host/window_title.h"
#include "platform/registry/registry.h"
#include "platform/windows/windows.h"

namespace {

// The test input method grows from a quarter of the 640-pixel screen (160) by 20 at its first
// paint; its "hi" button is the left half of the panel, "back" the right half.
constexpr int kPanelTop = 640 - 180;
constexpr POINT kHiButton{100, kPanelTop + 90};
constexpr POINT kBackButton{300, kPanelTop + 90};

class InputPanelTest : public InstalledDeviceTest {
 protected:
  bool Play(DeviceSession& session, const std::string& script) {
    std::ostringstream errors;
    const bool played = ScriptPlayer(session, *clock_, errors).Play(ParseScript(script));
    errors_ = errors.str();
    return played;
  }
  static std::string Tap(POINT point) {
    return "tap " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  }
  std::string errors_;
};

TEST_F(InputPanelTest, LoadsTheInputMethodAndTypesWhatItSends) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  DeviceSession session;
  ASSERT_TRUE(session.Panel().HasInputMethod()) << testing::PrintToString(session.Panel().Status());
  EXPECT_EQ(session.Panel().Top(), kPanelTop);
  // The method's window followed the panel's new size through ReceiveSipInfo.
  HWND method = WindowFromPoint(kHiButton);
  ASSERT_NE(method, nullptr);
  EXPECT_EQ(GetParent(method), session.Panel().Window());
  RECT client{};
  GetClientRect(method, &client);
  EXPECT_EQ(client.bottom, 180);

  EXPECT_TRUE(Play(session, Tap(kHiButton) + Tap(kHiButton) + Tap(kBackButton) + "expect-text \"hih\"\n"))
      << errors_;
  EXPECT_FALSE(Play(session, "expect-text \"hi\"\n"));
  EXPECT_EQ(errors_, "line 1: the field reads \"hih\", expected \"hi\"\n");
  // The installer hid the panel; the device shows it again for the focused field.
  EXPECT_TRUE(SipIsShown());
}

TEST_F(InputPanelTest, SaysSoWhenNoInputMethodIsRegistered) {
  DeviceSession session;
  EXPECT_FALSE(session.Panel().HasInputMethod());
  EXPECT_EQ(session.Panel().Status(), u"No input method is registered.");
  EXPECT_EQ(session.Panel().Top(), 640);
  EXPECT_TRUE(Play(session, Tap(kHiButton) + "expect-text \"\"\n")) << errors_;
}

// A damaged registry file is not the same as an empty registry: the device says which it is.
TEST_F(InputPanelTest, SaysSoWhenTheRegistryCannotBeRead) {
  WriteHostFile("registry.db", std::string(4096, 'x'));
  DeviceSession session;
  EXPECT_FALSE(session.Panel().HasInputMethod());
  EXPECT_EQ(session.Panel().Status(), u"The registry can't be read (error 1009)");
}

TEST_F(InputPanelTest, FollowsWhatAnotherProcessChanges) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  // A second input method whose module is missing.
  constexpr CLSID kBroken{0x0BAD0BAD, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
  for (const auto& [subKey, text] : {std::pair<std::u16string, std::u16string>{u"", u"Broken"},
                                     {u"\\InprocServer32", u"\\Windows\\missing.dll"},
                                     {u"\\IsSIPInputMethod", u"1"}}) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + FormatGuid(kBroken) + subKey).c_str(), 0,
                              nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
  }
  DeviceSession session;
  ASSERT_TRUE(session.Panel().HasInputMethod());

  ASSERT_TRUE(SipSetCurrentIM(&kBroken));
  session.Follow();
  EXPECT_FALSE(session.Panel().HasInputMethod());
  EXPECT_EQ(session.Panel().Status(),
            u"The input method's module \\Windows\\missing.dll cannot be loaded (error 126).");
  EXPECT_EQ(session.Panel().Top(), 640);

  ASSERT_TRUE(SipSetCurrentIM(&kTestInputMethodClsid));
  session.Follow();
  EXPECT_TRUE(session.Panel().HasInputMethod());
  EXPECT_EQ(session.Panel().Top(), kPanelTop);

  SipShowIM(SIPF_OFF);
  session.Follow();
  EXPECT_EQ(session.Panel().Top(), 640);
  EXPECT_TRUE(Play(session, Tap(kHiButton) + "expect-text \"\"\n")) << errors_;
  SipShowIM(SIPF_ON);
  session.Follow();
  EXPECT_TRUE(Play(session, Tap(kHiButton) + "expect-text \"hi\"\n")) << errors_;
}

TEST_F(InputPanelTest, TurnsWithTheScreenAndOpensTheOptions) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  DeviceSession session;
  // Landscape, 640 x 480: the method asks for a quarter of the height again, 120 pixels.
  EXPECT_TRUE(Play(session, "rotate 90\noptions\ntap 100 420\nexpect-text \"hi\"\n")) << errors_;
  EXPECT_EQ(session.Panel().Top(), 360);
  HWND method = WindowFromPoint({100, 420});
  ASSERT_NE(method, nullptr);
  RECT client{};
  GetClientRect(method, &client);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 120);
  EXPECT_TRUE(SetupLog().ends_with("UserOptionsDlg\n")) << SetupLog();
  EXPECT_FALSE(session.Rotate(45));
}

TEST_F(InputPanelTest, SlidesAndScreenshotsPlay) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  DeviceSession session;
  const std::string shot = Host("shot.png").string();
  // A slide that starts on "back" and ends on "hi" lifts over "hi": the method sends "hi".
  EXPECT_TRUE(Play(session, "slide 300 550 -> 200 550 -> 100 550 200ms\nwait 2s\nscreenshot " + shot +
                                "\nexpect-text \"hi\"\n"))
      << errors_;
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_FALSE(Play(session, "screenshot " + Host("no/such/folder/shot.png").string() + "\n"));
}

TEST_F(InputPanelTest, TheWindowTitleNamesTheScreenTheInputMethodAndItsSurface) {
  EXPECT_EQ(DeviceWindowTitle(), u"Skarlund device 480x640");
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  DeviceSession session;
  EXPECT_EQ(DeviceWindowTitle(), u"Skarlund device 480x640 - Test Keyboard");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, TestClassKeyPath().c_str(), 0, KEY_WRITE, &key), ERROR_SUCCESS);
  // Stored as the input method stores it: no terminator.
  constexpr char16_t kSurface[] = u"English";
  RegSetValueExW(key, u"6", 0, REG_SZ, reinterpret_cast<const BYTE*>(kSurface), 7 * sizeof(char16_t));
  RegCloseKey(key);
  session.Rotate(90);
  EXPECT_EQ(DeviceWindowTitle(), u"Skarlund device 640x480 - Test Keyboard: English");
}

}  // namespace
