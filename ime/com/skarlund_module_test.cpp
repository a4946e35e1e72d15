// skarlund.dll as the device uses it: loaded by path, registered, counted, and finally run by the
// input panel of skarlund-device from an installed package.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ime/com/skarlund_class.h"
#include "platform/com/com.h"
#include "platform/modules/modules.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_bytes.h"
#include "platform/testing/device_root_test.h"

namespace {

const std::filesystem::path kBuildInstall =
    std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files/Skarlund";
// An id the class factory does not support, for the case where a query is refused.
constexpr IID kUnknownInterface{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr char16_t kClassKey[] = u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";

// Function must be a function pointer type. A name that is not found stays null through the cast,
// which lets SetUp check all four pointers at once.
template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

// The build's skarlund.dll, loaded from a device of the test's own.
class SkarlundModuleTest : public DeviceRootTest {
 protected:
  void SetUp() override {
    // copy_file does not create folders, so the target folder has to exist first.
    std::filesystem::create_directories(Host("Program Files/Skarlund"));
    std::filesystem::copy_file(kBuildInstall / "skarlund.dll", Host("Program Files/Skarlund/skarlund.dll"));
    // The path is one on the device: it names the copy just made under the test's own root, not
    // the file in the build folder.
    module_ = LoadLibraryW(u"\\Program Files\\Skarlund\\skarlund.dll");
    ASSERT_NE(module_, nullptr);
    register_ = Export<DllRegisterServerFunction>(module_, "DllRegisterServer");
    unregister_ = Export<DllUnregisterServerFunction>(module_, "DllUnregisterServer");
    canUnload_ = Export<DllCanUnloadNowFunction>(module_, "DllCanUnloadNow");
    getClassObject_ = Export<DllGetClassObjectFunction>(module_, "DllGetClassObject");
    ASSERT_TRUE(register_ && unregister_ && canUnload_ && getClassObject_);
  }
  void TearDown() override { FreeLibrary(module_); }

  // Every value under the key and its subkeys, as "subkey|name" -> type and bytes.
  static std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>> Values(HKEY key,
                                                                              std::u16string prefix = u"") {
    std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>> values;
    for (DWORD index = 0;; ++index) {
      char16_t name[MAX_PATH];
      // Both lengths are set afresh on each round, because the call takes the buffer's capacity in
      // them and overwrites it with the length it found.
      DWORD nameLength = MAX_PATH;
      DWORD type = 0;
      BYTE data[1024];
      DWORD size = sizeof(data);
      if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
      // A key's default value has an empty name. The class key's own default is therefore listed
      // as "|", and that of InprocServer32 as "InprocServer32|".
      values[prefix + u"|" + std::u16string(name, nameLength)] = {type, std::vector<BYTE>(data, data + size)};
    }
    for (DWORD index = 0;; ++index) {
      char16_t name[MAX_PATH];
      DWORD nameLength = MAX_PATH;
      if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        break;
      HKEY subkey = nullptr;
      RegOpenKeyExW(key, name, 0, KEY_READ, &subkey);
      // The subkey's name in front keeps its entries apart from the others. Without it every
      // default value would be "|", and merge would keep only the first.
      values.merge(Values(subkey, std::u16string(name, nameLength)));
      RegCloseKey(subkey);
    }
    return values;
  }
  // Builds the value as SetDefaultText stores it, with the terminator counted: "1" becomes two
  // UTF-16 units.
  static std::pair<DWORD, std::vector<BYTE>> Terminated(const std::u16string& text) {
    return {REG_SZ, RegistryBytesOfText(text + u'\0')};
  }

  HMODULE module_ = nullptr;
  DllRegisterServerFunction register_ = nullptr;
  DllUnregisterServerFunction unregister_ = nullptr;
  DllCanUnloadNowFunction canUnload_ = nullptr;
  DllGetClassObjectFunction getClassObject_ = nullptr;
};

TEST_F(SkarlundModuleTest, ExportsExactlyTheFiveEntryPoints) {
  for (const char* name : {"DllAttachDebugger", "DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                           "DllUnregisterServer"}) {
    EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
  }
  // Lookup by name finds exported symbols only, so these two must not resolve.
  EXPECT_EQ(GetProcAddress(module_, "DllMain"), nullptr);
  EXPECT_EQ(GetProcAddress(module_, "MainWindowProc"), nullptr);
}

TEST_F(SkarlundModuleTest, RegistersExactlyItsEntriesAndUnregistersThemWithTheSettings) {
  ASSERT_EQ(register_(), S_OK);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const std::u16string path = u"\\Program Files\\Skarlund\\skarlund.dll";
  // SetDefault is expected without a terminator, unlike the four default values, because it is
  // written through WriteClassKeyString and not SetDefaultText.
  const std::map<std::u16string, std::pair<DWORD, std::vector<BYTE>>> expected = {
      {u"|", Terminated(u"Skarlund")},
      {u"|SetDefault", {REG_SZ, RegistryBytesOfText(u"1")}},
      {u"InprocServer32|", Terminated(path)},
      {u"IsSIPInputMethod|", Terminated(u"1")},
      {u"DefaultIcon|", Terminated(path + u",0")},
  };
  // Comparing whole maps catches an entry too many as well as a missing or different one.
  EXPECT_EQ(Values(key), expected);
  const BYTE setting[4] = {1, 0, 0, 0};
  // Stands for a user's setting under the class key. If unregistering left it behind, it would
  // turn up as "|2" in the second comparison below.
  ASSERT_EQ(RegSetValueExW(key, u"2", 0, REG_BINARY, setting, 4), ERROR_SUCCESS);
  RegCloseKey(key);

  ASSERT_EQ(unregister_(), S_OK);
  EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  ASSERT_EQ(register_(), S_OK);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(Values(key), expected);
  RegCloseKey(key);
}

TEST_F(SkarlundModuleTest, StaysLoadedWhileAFactoryOrALockLives) {
  EXPECT_EQ(canUnload_(), S_OK);
  IClassFactory* first = nullptr;
  IClassFactory* second = nullptr;
  ASSERT_EQ(getClassObject_(CLSID_Skarlund, IID_IClassFactory, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(getClassObject_(CLSID_Skarlund, IID_IClassFactory, reinterpret_cast<void**>(&second)), S_OK);
  void* none = nullptr;
  // The refused query must leave nothing counted; a factory left over here would keep the last
  // check from ever seeing S_OK.
  EXPECT_EQ(getClassObject_(CLSID_Skarlund, kUnknownInterface, &none), E_NOINTERFACE);
  // Two factories and one lock now hold the module, a count of 3. The releases bring it to 2 and
  // then 1, so at the third check the lock alone keeps the module loaded.
  first->LockServer(TRUE);
  EXPECT_EQ(canUnload_(), S_FALSE);
  first->Release();
  EXPECT_EQ(canUnload_(), S_FALSE);
  second->Release();
  EXPECT_EQ(canUnload_(), S_FALSE);
  second = nullptr;
  ASSERT_EQ(getClassObject_(CLSID_Skarlund, IID_IUnknown, reinterpret_cast<void**>(&second)), S_OK);
  // The lock belongs to the module and not to the factory that took it, so a new factory can undo
  // it. The count goes from 2 to 1 here and to 0 with the release.
  second->LockServer(FALSE);
  second->Release();
  EXPECT_EQ(canUnload_(), S_OK);
}

}  // namespace
