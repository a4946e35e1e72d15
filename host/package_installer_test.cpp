/*
 * Runs InstallPackage and UninstallPackage against the fixture's device and checks what they leave
 * behind. The main evidence is the log of the setup hooks and registration calls, which shows
 * their order; the registry, the installed tree and the list of installed files show the results.
 * Tests of reinstalling and removal begin with InstallTestPackage, as they need an installed
 * package to act on. The refusal test supplies its own broken input instead.
 */
#include "host/package_installer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/installed_device_test.h"
#include "platform/com/sip.h"
#include "platform/registry/registry.h"

namespace {

using PackageInstallerTest = InstalledDeviceTest;

// The log of exactly one installation. The tests compare the whole log, so a missing, repeated or
// reordered call fails them.
constexpr char kInstallLog[] =
    "Install_Init \\Program Files\\Skarlund\n"
    "DllRegisterServer \\Program Files\\Skarlund\\skarlund.dll\n"
    "Install_Exit \\Program Files\\Skarlund 1002 settings\n";

// Gives nullopt when the key cannot be opened or the value cannot be read, so a comparison with an
// expected string fails in either case.
std::optional<std::u16string> ClassKeyString(const char16_t* valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, TestClassKeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  char16_t text[MAX_PATH]{};
  // The size offered is one character short of the zeroed buffer, so the text ends in a null even
  // if the stored value has none.
  DWORD size = sizeof(text) - sizeof(char16_t);
  const LONG result =
      RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  return std::u16string(text);
}

TEST_F(PackageInstallerTest, InstallsInTheDevicesOrder) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  // The hooks ran around the copy, and the registration came before Install_Exit, whose setting
  // therefore landed.
  EXPECT_EQ(SetupLog(), kInstallLog);
  EXPECT_EQ(ClassKeyString(u"SkarlundFolder"), u"\\Program Files\\Skarlund");
  // The count is asserted, not just expected, because the next line indexes into the list.
  ASSERT_EQ(host_.ChoiceDialogs().size(), 2u);
  EXPECT_EQ(host_.ChoiceDialogs()[0].prompt, u"Please select resolution of your screen.");
  ASSERT_EQ(host_.MessageBoxes().size(), 2u);
  EXPECT_EQ(host_.MessageBoxes()[1].text, u"Your device is VGA/WVGA/SVGA");
  EXPECT_FALSE(SipIsShown());  // Install_Init hid the panel

  EXPECT_TRUE(std::filesystem::exists(Host("Program Files/Skarlund/skarlund.dll")));
  EXPECT_TRUE(std::filesystem::exists(Host("Program Files/Skarlund/Marquint.dll")));
  const std::optional<InputMethodRegistration> method = FindInputMethod(kTestInputMethodClsid);
  ASSERT_TRUE(method);
  EXPECT_EQ(method->name, kTestInputMethodName);
  EXPECT_EQ(method->modulePath, u"\\Program Files\\Skarlund\\skarlund.dll");
  // The exact text also fixes the order of the files: ListPackage sorts by code unit, where "M"
  // comes before "s".
  EXPECT_EQ(ReadHostFile("Windows/Packages/Skarlund.txt"),
            "folder \\Program Files\\Skarlund\n"
            "file \\Program Files\\Skarlund\\Marquint.dll\n"
            "file \\Program Files\\Skarlund\\skarlund.dll\n");
}

TEST_F(PackageInstallerTest, InstallsAgainOverItself) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  // The log grows across installations, so two full copies show that the second one ran every hook
  // and the registration again.
  EXPECT_EQ(SetupLog(), std::string(kInstallLog) + kInstallLog);
}

// A running engine may have the old file mapped: the new one takes its name, the old one is not
// written over.
TEST_F(PackageInstallerTest, AReinstallReplacesFilesInsteadOfWritingIntoThem) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  const std::string installed = Host("Program Files/Skarlund/Marquint.dll").string();
  // Holding the old file open keeps its inode in use after the name is gone, so the new file
  // cannot be given the same inode number and the comparison below is reliable.
  const int open = ::open(installed.c_str(), O_RDONLY);
  ASSERT_GE(open, 0);
  struct stat before;
  ASSERT_EQ(::fstat(open, &before), 0);
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  struct stat after;
  ASSERT_EQ(::stat(installed.c_str(), &after), 0);
  struct stat old;
  // The descriptor still refers to the old file, while the stat by path above found the new one. A
  // link count of zero means the rename took the old file's last name.
  ASSERT_EQ(::fstat(open, &old), 0);
  ::close(open);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(old.st_size, before.st_size);
  EXPECT_EQ(old.st_nlink, 0u);
}

// Copies that killed installs left beside the files go with the next install; one of an install
// still running stays.
TEST_F(PackageInstallerTest, AnInstallRemovesTheCopiesOfKilledInstalls) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) ::_exit(0);
  // The child must be reaped first: a zombie still answers signal 0, so LeftCopies would take its
  // pid for a running install and keep the copy.
  ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
  const std::string left = "Program Files/Skarlund/skarlund.dll.installing-" + std::to_string(killed);
  // The parent process outlives the test, so its pid counts as running. The installing process's
  // own pid would not serve, since CopyByRename uses that name for its own temporary copy.
  const std::string running = "Program Files/Skarlund/skarlund.dll.installing-" + std::to_string(::getppid());
  WriteHostFile(left, "old");
  WriteHostFile(running, "busy");
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  EXPECT_FALSE(std::filesystem::exists(Host(left)));
  EXPECT_TRUE(std::filesystem::exists(Host(running)));
}

TEST_F(PackageInstallerTest, UninstallHandsThePanelOnAndRemovesEverything) {
  ASSERT_TRUE(InstallTestPackage()) << report_.str();
  // A second input method, registered by hand, gives the panel something to pass to when the first
  // is removed.
  constexpr CLSID kOther{0x12345678, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
  for (const char16_t* subKey : {u"\\IsSIPInputMethod", u"\\InprocServer32"}) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + FormatGuid(kOther) + subKey).c_str(), 0,
                              nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Both subkeys start with "I", so the second letter decides: IsSIPInputMethod gets "1",
    // InprocServer32 gets a module path.
    const std::u16string text = subKey[1] == u'I' && subKey[2] == u's' ? u"1" : u"\\Windows\\other.dll";
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
  }
  ASSERT_TRUE(SipSetCurrentIM(&kTestInputMethodClsid));

  ASSERT_TRUE(UninstallPackage(kDefaultPackageName, report_)) << report_.str();
  EXPECT_EQ(SetupLog(), std::string(kInstallLog) +
                            "Uninstall_Init \\Program Files\\Skarlund\n"
                            "DllUnregisterServer\n"
                            "Uninstall_Exit \\Program Files\\Skarlund\n");
  CLSID current{};
  ASSERT_TRUE(SipGetCurrentIM(&current));
  EXPECT_EQ(current, kOther);
  EXPECT_FALSE(FindInputMethod(kTestInputMethodClsid));
  EXPECT_FALSE(std::filesystem::exists(Host("Program Files/Skarlund")));
  // DeleteInstalledFiles removes a folder only if its path has a second backslash: "\Program
  // Files\Skarlund" has one at index 14 and goes, "\Program Files" has none and stays.
  EXPECT_TRUE(std::filesystem::exists(Host("Program Files")));
  EXPECT_FALSE(std::filesystem::exists(Host("Windows/Packages/Skarlund.txt")));

  // A fresh stream, because report_ already holds the earlier output and the message is compared
  // whole. With the list deleted, ReadManifest finds nothing to remove.
  std::ostringstream again;
  EXPECT_FALSE(UninstallPackage(kDefaultPackageName, again));
  EXPECT_EQ(again.str(), "the package \"Skarlund\" is not installed\n");
}

TEST_F(PackageInstallerTest, RefusesPackagesItCannotInstall) {
  std::ostringstream report;
  EXPECT_FALSE(InstallPackage(Host("no such package"), report));
  // This package is a readable folder, so it passes ListPackage and is refused for lacking the
  // input method, before anything is copied.
  WriteHostFile("package/Program Files/Other/readme.txt", "hello");
  EXPECT_FALSE(InstallPackage(Host("package"), report));
  EXPECT_NE(report.str().find("the package holds no \"skarlund.dll\""), std::string::npos) << report.str();
  EXPECT_FALSE(std::filesystem::exists(Host("Program Files/Other")));

  // The second line starts with neither "folder " nor "file ", so ReadManifest rejects the whole
  // list and the removal stops before any hook or deletion.
  WriteHostFile("Windows/Packages/Skarlund.txt", "folder \\Program Files\\Skarlund\nrm -rf\n");
  std::ostringstream damaged;
  EXPECT_FALSE(UninstallPackage(kDefaultPackageName, damaged));
  EXPECT_EQ(damaged.str(), "the list of installed files of \"Skarlund\" is damaged\n");
}

}  // namespace
