/*
 * Exercises loading, lookup, naming and release of modules with a small shared object copied into
 * the test's device root. Handles are checked against each other and against the paths reported
 * for them, and failures by their last error. Loads are counted for the whole process, so the
 * tests pair each successful LoadLibraryW with a FreeLibrary; a module left loaded could still be
 * found by name later.
 */
#include "platform/modules/modules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/testing/device_root_test.h"
#include "platform/text/utf16.h"

namespace {

class ModulesTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Host("Windows"));
    std::filesystem::copy_file(TEST_MODULE_PATH, Host("Windows/TestModule.dll"));
  }

  // A failed call returns 0, which gives an empty string here.
  static std::u16string FileNameOf(HMODULE module) {
    char16_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH);
    return std::u16string(buffer, length);
  }
};

TEST_F(ModulesTest, AModuleLoadsByDevicePathAndKnowsItsPath) {
  // The path is spelled in a different case from the file made in SetUp(), so loading has to find
  // the file regardless of case.
  HMODULE module = LoadLibraryW(u"\\windows\\testmodule.DLL");
  ASSERT_NE(module, nullptr) << GetLastError();
  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "TestModuleAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddressW(module, u"TestModuleAnswer")),
            reinterpret_cast<void*>(answer));
  // The reported path has the file's own spelling, not the one used to load it.
  EXPECT_EQ(FileNameOf(module), u"\\Windows\\TestModule.dll");

  EXPECT_EQ(GetModuleHandleW(u"TESTMODULE.dll"), module);
  EXPECT_EQ(GetModuleHandleW(u"/Windows/TestModule.dll"), module);
  EXPECT_EQ(LoadLibraryW(u"\\Windows\\TestModule.dll"), module);  // counted twice now
  // The count goes from two to one, so the module must still be found. The next release takes it
  // to zero and unloads it.
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleW(u"TestModule.dll"), module);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleW(u"TestModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(ModulesTest, OnlyTheModulesOwnExportsAreFound) {
  HMODULE module = LoadLibraryW(u"\\Windows\\TestModule.dll");
  ASSERT_NE(module, nullptr);
  for (const char* name : {"NoSuchExport", "malloc"}) {  // malloc: the C library's, not the module's
    EXPECT_EQ(GetProcAddress(module, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
  // A null name is refused before it could reach dlsym().
  EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  FreeLibrary(module);
}

TEST_F(ModulesTest, ModulesThatCannotLoadSayWhy) {
  // The file exists, so it passes the stat() check and fails only in dlopen(), unlike the missing
  // file and the folder below.
  WriteHostFile("Windows/Broken.dll", "not a shared object");
  struct Case {
    LPCWSTR name;
    DWORD error;
  };
  const Case cases[] = {
      {u"\\Windows\\Missing.dll", ERROR_MOD_NOT_FOUND},
      {u"\\Windows", ERROR_MOD_NOT_FOUND},
      {u"\\Windows\\Broken.dll", ERROR_BAD_EXE_FORMAT},
      {u"\\..\\Windows\\TestModule.dll", ERROR_ACCESS_DENIED},
      {nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadLibraryW(c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // The file is in place, but looking a module up must not load it.
  EXPECT_EQ(GetModuleHandleW(u"TestModule.dll"), nullptr);  // never loaded
  EXPECT_EQ(GetModuleHandleW(u"\\Windows\\TestModule.dll"), nullptr);
}

TEST_F(ModulesTest, BadModuleHandlesAreRefused) {
  // The address of a local variable is a valid pointer at which no module is loaded.
  int notAModule = 0;
  const auto bogus = reinterpret_cast<HMODULE>(&notAModule);
  char16_t buffer[8];
  EXPECT_EQ(GetModuleFileNameW(bogus, buffer, 8), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(bogus, "TestModuleAnswer"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(FreeLibrary(bogus));
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(FreeLibrary(GetModuleHandleW(nullptr)));  // the program was not loaded by LoadLibraryW
}

TEST_F(ModulesTest, TheProgramIsTheNullModule) {
  char host[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", host, sizeof host);
  ASSERT_GT(length, 0);
  const std::string programPath(host, static_cast<std::size_t>(length));
  EXPECT_EQ(FileNameOf(nullptr), Utf8ToUtf16(programPath));  // outside the device root: the host path
  // The program's bare file name must lead to the same handle as the null name.
  EXPECT_EQ(GetModuleHandleW(nullptr),
            GetModuleHandleW(Utf8ToUtf16(std::filesystem::path(programPath).filename().string()).c_str()));
  EXPECT_EQ(FileNameOf(GetModuleHandleW(nullptr)), FileNameOf(nullptr));

  // With the program's folder as device root, its path is a device path.
  const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
  SetDeviceRoot(folder.parent_path().string());
  // For a program at /build/tests/run the root is now /build, and the expected path is \tests\run.
  EXPECT_EQ(FileNameOf(nullptr), u"\\" + Utf8ToUtf16(folder.filename().string() + "\\" +
                                                     std::filesystem::path(programPath).filename().string()));
}

TEST_F(ModulesTest, PathsAreCutToTheBufferAndTerminated) {
  HMODULE module = LoadLibraryW(u"\\Windows\\TestModule.dll");
  ASSERT_NE(module, nullptr);
  char16_t buffer[9];
  // The filler makes sure the terminator found below was written by the call and was not there
  // before.
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  // Nine units hold the eight of "\Windows" and the terminator.
  EXPECT_EQ(GetModuleFileNameW(module, buffer, 9), 8u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(buffer), u"\\Windows");
  // With size 0 there is no room even for a terminator, so this counts as a failure and returns 0,
  // not as a cut path.
  EXPECT_EQ(GetModuleFileNameW(module, buffer, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  FreeLibrary(module);
}

}  // namespace
