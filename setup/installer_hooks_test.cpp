// The hooks as the installer calls them: through the exports of the built Marquint.dll.

#include "platform/com/installer_hooks.h"

#include <gtest/gtest.h>

#include "platform/com/sip.h"
#include "platform/modules/modules.h"
#include "platform/screen/screen.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/device_root_test.h"
#include "setup/setup_test_support.h"
#include "setup/skarlund_class_id.h"

namespace {

constexpr char16_t kInstallFolder[] = u"\\Program Files\\Skarlund";
// Made-up ids for rival input methods; they differ from each other, so comparing the current id
// shows which method received the panel.
constexpr CLSID kOtherKeyboard{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr CLSID kHandwriting{0x66666666, 0x7777, 0x8888, {0x99, 0x99, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}};

// Gives each test a device folder holding a copy of the built module and the skin in its shipped
// form, then reaches the hooks by export name, as an installer would.
class InstallerHooksTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Host("Program Files/Skarlund"));
    std::filesystem::copy_file(MARQUINT_MODULE, Host("Program Files/Skarlund/Marquint.dll"));
    // The copy above used a host path; this is the same file under its device path.
    module_ = LoadLibraryW(u"\\Program Files\\Skarlund\\Marquint.dll");
    ASSERT_NE(module_, nullptr);
    // Checked here once because Call casts and calls the looked-up address without testing it for
    // null.
    for (const char* name : {kInstallInitHook, kInstallExitHook, kUninstallInitHook, kUninstallExitHook})
      ASSERT_NE(GetProcAddress(module_, name), nullptr) << name;
    for (const auto& [path, contents] : kShippedSkin) WriteHostFile(kResources + path, contents);
  }
  void TearDown() override { FreeLibrary(module_); }

  // Runs one hook with no owner window. The module has to be loaded already, and the result is the
  // hook's own code, where kInstallerContinue stands for success.
  int Call(const char* hook, LPCWSTR folder = kInstallFolder) {
    return reinterpret_cast<InstallerHookFunction>(GetProcAddress(module_, hook))(nullptr, folder);
  }
  // Paths are relative to the resources folder, so the map compares directly with PreparedSkin. A
  // deleted folder gives an empty map.
  std::map<std::string, std::string> Resources() const { return FilesUnder(Host(kResources)); }
  bool ErrorLogExists() const { return std::filesystem::exists(Host("error.log")); }

  // The closing slash matters: relative skin paths are appended to it directly.
  static constexpr const char* kResources = "Program Files/Skarlund/Resources/";
  HMODULE module_ = nullptr;
  RecordingHostServices host_;
};

TEST_F(InstallerHooksTest, InstallInitHidesTheInputPanel) {
  EXPECT_EQ(Call(kInstallInitHook), kInstallerContinue);
  EXPECT_FALSE(SipIsShown());
}

TEST_F(InstallerHooksTest, InstallExitKeepsTheConfirmedResolutionAndWritesTheDefaults) {
  // Button 1001 is QVGA and 1002 is VGA. In the second case 1001 is refused, so the dialog stays
  // open, 1002 is tapped and confirmed, and two questions have been asked in that order.
  const struct {
    std::initializer_list<int> choices, confirmations;
    std::vector<std::u16string> asked;
    std::string screen;
  } cases[] = {
      {{1001}, {IDYES}, {u"Your device is QVGA/WQVGA/SQVGA"}, "qvga"},
      {{1001, 1002},
       {IDNO, IDYES},
       {u"Your device is QVGA/WQVGA/SQVGA", u"Your device is VGA/WVGA/SVGA"},
       "vga"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked.size());
    // The previous pass left plain names such as style1.png behind. Starting from an empty folder
    // makes sure that the files compared below come from this pass.
    std::filesystem::remove_all(Host(kResources));
    for (const auto& [path, contents] : kShippedSkin) WriteHostFile(kResources + path, contents);
    // The exit hook writes settings only under an existing class key, so the registration has to
    // come before the call.
    RegisterInputMethod(SkarlundClassId(), u"Skarlund");
    // A new recorder for each case, so the boxes counted below belong to this case alone.
    RecordingHostServices host;
    TapDialogControls(host, c.choices);
    host.AnswerMessageBoxes(c.confirmations);

    EXPECT_EQ(Call(kInstallExitHook), kInstallerContinue);
    EXPECT_EQ(Resources(), PreparedSkin(c.screen));
    std::vector<std::u16string> asked;
    for (const auto& box : host.MessageBoxes()) {
      EXPECT_EQ(box.caption, u"Please confirm");
      EXPECT_EQ(box.type, MB_YESNO);
      asked.push_back(box.text);
    }
    EXPECT_EQ(asked, c.asked);

    const std::pair<const char16_t*, const char16_t*> defaults[] = {
        {u"SurfaceFolder", u"\\Program Files\\Skarlund\\Surfaces\\"},
        {u"CorrectionMode", u"0"},
        {u"CorrectionOnReduced", u"1"},
        {u"KeepRightOnLandscape", u"0"},
        {u"SetDefault", u"1"},
        {u"SkarlundFolder", u"\\Program Files\\Skarlund"}};
    for (const auto& [name, text] : defaults) EXPECT_EQ(ClassKeyString(name), text) << Utf16ToUtf8(name);
    EXPECT_FALSE(ErrorLogExists());
    // A reinstallation keeps some existing values, so settings left from this case could satisfy
    // the next one without being written again.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKeyPath);
  }
}

// Crosses every answer with every screen. A confirmed answer wins even where the screen disagrees:
// 240 x 320 answered "vga" keeps the VGA skin. The screen decides only when nothing was confirmed.
TEST_F(InstallerHooksTest, TheConfirmedAnswerChoosesTheSkinElseTheScreenDoesAndSaysSo) {
  RegisterInputMethod(SkarlundClassId(), u"Skarlund");
  const struct {
    std::initializer_list<int> choices, confirmations;
    const char* confirmed;  // null: no answer was confirmed
  } answers[] = {
      {{1001}, {IDYES}, "qvga"}, {{1002}, {IDYES}, "vga"}, {{1001, 1002}, {IDNO, IDYES}, "vga"},
      {{}, {}, nullptr},          // closed without a choice
      {{1001}, {IDNO}, nullptr},  // refused, then closed
  };
  // The shorter side decides, whatever the orientation: 400 x 240 has 240 and fits QVGA, while 800
  // x 480 and 480 x 480 both have 480 and fit VGA.
  const struct {
    int width, height;
    const char* fits;
  } screens[] = {{240, 320, "qvga"}, {320, 240, "qvga"}, {400, 240, "qvga"},
                 {480, 640, "vga"},  {800, 480, "vga"},  {480, 480, "vga"}};
  for (const auto& screen : screens) {
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " answered " +
                   (answer.confirmed ? answer.confirmed : "nothing"));
      ASSERT_TRUE(ConfigureScreen(screen.width, screen.height, 0));
      std::filesystem::remove_all(Host(kResources));
      for (const auto& [path, contents] : kShippedSkin) WriteHostFile(kResources + path, contents);
      RecordingHostServices host;
      TapDialogControls(host, answer.choices);
      host.AnswerMessageBoxes(answer.confirmations);

      EXPECT_EQ(Call(kInstallExitHook), kInstallerContinue);
      const std::string kept = answer.confirmed ? answer.confirmed : screen.fits;
      EXPECT_EQ(Resources(), PreparedSkin(kept));
      std::u16string told;
      // All output is joined, so a confirmed answer has to leave the debug output completely
      // silent, and an unconfirmed one has to give exactly the one sentence.
      for (const std::u16string& line : host.DebugOutput()) told += line;
      const std::u16string why = u"No screen resolution was confirmed; the screen is " +
                                 WideFromInt(screen.width) + u" x " + WideFromInt(screen.height) +
                                 u", so the " + (kept == "vga" ? u"VGA" : u"QVGA") + u" skin is kept.\n";
      EXPECT_EQ(told, answer.confirmed ? u"" : why);
    }
  }
  // Puts the default size back, as the loop ends with 480 x 480 configured.
  ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0);
}

// No input method is registered here. The skin is still prepared, but the settings step fails, and
// the hook must not create the key by itself.
TEST_F(InstallerHooksTest, AMissingClassKeyIsReportedAndLogged) {
  TapDialogControls(host_, {1002});
  host_.AnswerMessageBoxes({IDYES});
  EXPECT_NE(Call(kInstallExitHook), kInstallerContinue);
  EXPECT_EQ(Resources(), PreparedSkin("vga"));
  EXPECT_EQ(ReadHostFile("error.log"), "the input method's class key is missing: no setting was written\n");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(InstallerHooksTest, AReinstallationKeepsThePersonsChoicesAndMovesTheFolders) {
  RegisterInputMethod(SkarlundClassId(), u"Skarlund");
  // "2" differs from the default "0", so finding it afterwards proves that the hook left it alone.
  // The folder below is seeded with a different place to prove the opposite, that it is
  // overwritten.
  WriteClassKeyString(u"KeepRightOnLandscape", u"2");
  WriteClassKeyString(u"SurfaceFolder", u"\\Storage Card\\Skarlund\\Surfaces\\");
  EXPECT_EQ(Call(kInstallExitHook), kInstallerContinue);
  EXPECT_EQ(ClassKeyString(u"KeepRightOnLandscape"), u"2");
  EXPECT_EQ(ClassKeyString(u"SurfaceFolder"), u"\\Program Files\\Skarlund\\Surfaces\\");
}

TEST_F(InstallerHooksTest, AFailedPreparationIsLoggedAndReportedAndTheSettingsStillLand) {
  RegisterInputMethod(SkarlundClassId(), u"Skarlund");
  // A folder now occupies the final name of a skin file. The rename replaces an earlier file but
  // not a folder, so it throws. No answer is queued, so the default screen picks the form, which
  // is why the log names style1.png.vga.
  std::filesystem::create_directories(Host(std::string(kResources) + "style1.png"));
  EXPECT_NE(Call(kInstallExitHook), kInstallerContinue);
  EXPECT_EQ(ReadHostFile("error.log"),
            "MoveFile \\Program Files\\Skarlund\\Resources\\style1.png.vga -> "
            "\\Program Files\\Skarlund\\Resources\\style1.png\n");
  // The settings step runs even though the skin step failed before it.
  EXPECT_EQ(ClassKeyString(u"SetDefault"), u"1");
}

TEST_F(InstallerHooksTest, AFolderTooLongForTheSettingsIsNotWrittenCut) {
  RegisterInputMethod(SkarlundClassId(), u"Skarlund");
  const std::u16string longFolder = u"\\" + std::u16string(252, u'f');
  EXPECT_NE(Call(kInstallExitHook, longFolder.c_str()), kInstallerContinue);
  EXPECT_EQ(ClassKeyString(u"SurfaceFolder"), std::nullopt) << "folder + \\Surfaces\\ is 263 units";
  EXPECT_EQ(ClassKeyString(u"SkarlundFolder"), longFolder);
  EXPECT_EQ(ReadHostFile("error.log"), "the default settings could not be written\n");
}

TEST_F(InstallerHooksTest, UninstallInitHandsThePanelToAnotherInputMethodAndDeletesTheSkin) {
  // The successor is the first registered method other than the one being removed, and the panel
  // is hidden only when such a switch happens. A different current method is left in place with
  // the panel still shown.
  const struct {
    std::vector<std::pair<CLSID, std::u16string>> methods;  // in registration order
    CLSID current, after;
    bool hidden;
  } cases[] = {
      {{{SkarlundClassId(), u"Skarlund"}, {kOtherKeyboard, u"Other"}, {kHandwriting, u"Handwriting"}},
       SkarlundClassId(),
       kOtherKeyboard,
       true},
      {{{kHandwriting, u"Handwriting"}, {SkarlundClassId(), u"Skarlund"}},
       SkarlundClassId(),
       kHandwriting,
       true},
      // The person's own choice stays.
      {{{SkarlundClassId(), u"Skarlund"}, {kOtherKeyboard, u"Other"}, {kHandwriting, u"Handwriting"}},
       kHandwriting,
       kHandwriting,
       false},
      // With nothing to hand over to, the panel keeps the keyboard.
      {{{SkarlundClassId(), u"Skarlund"}}, SkarlundClassId(), SkarlundClassId(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.methods.size());
    for (const auto& [clsid, name] : c.methods) RegisterInputMethod(clsid, name);
    ASSERT_TRUE(SipSetCurrentIM(&c.current));
    // The panel is shown before the call, so a hidden panel afterwards is the hook's doing.
    SipShowIM(SIPF_ON);
    for (const auto& [path, contents] : kShippedSkin) WriteHostFile(kResources + path, contents);

    EXPECT_EQ(Call(kUninstallInitHook), kInstallerContinue);
    CLSID current{};
    ASSERT_TRUE(SipGetCurrentIM(&current));
    EXPECT_EQ(current, c.after);
    EXPECT_EQ(SipIsShown(), !c.hidden);
    EXPECT_FALSE(std::filesystem::exists(Host(kResources)));
    // Clears all registered methods, since the last case expects no other method to be found.
    RegDeleteKeyW(HKEY_CLASSES_ROOT, u"CLSID");
  }
}

TEST_F(InstallerHooksTest, UninstallExitDeletesTheClassKeyWithEverySetting) {
  RegisterInputMethod(SkarlundClassId(), u"Skarlund");
  RegisterInputMethod(kOtherKeyboard, u"Other");
  WriteClassKeyString(u"SetDefault", u"1");
  EXPECT_EQ(Call(kUninstallExitHook), kInstallerContinue);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(FindInputMethod(kOtherKeyboard)) << "other classes stay";
  // A second removal finds no key and still counts as success, so repeating the uninstallation
  // does no harm.
  EXPECT_EQ(Call(kUninstallExitHook), kInstallerContinue) << "already gone";
}

}  // namespace
