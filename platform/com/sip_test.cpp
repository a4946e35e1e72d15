/*
 * Checks the input method functions against a registry that the tests fill themselves through
 * Register and SetDefault. Enumeration results travel through the static seen_, which the
 * callbacks append to and Enumerate clears and returns. The cases cover order and filtering, a
 * callback that switches methods midway, refusal of unregistered classes, a damaged record and the
 * default visibility.
 */
#include "platform/com/sip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/testing/device_root_test.h"

namespace {

constexpr CLSID kKeyboard{0x4A7E1D52, 0x93C0, 0x4f6b, {0xA1, 0xD8, 0x5E, 0x2B, 0x7C, 0x90, 0xF3, 0x14}};
constexpr CLSID kOther{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr CLSID kHandwriting{0x99999999, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

class SipTest : public DeviceRootTest {
 protected:
  // Returns void because ASSERT_EQ leaves the function with a plain return. The null value name
  // addresses the key's default value.
  static void SetDefault(const std::u16string& path, const std::u16string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  // Writes the three default values that FindInputMethod reads: name, module path and marker. A
  // marker other than "1" makes a class that enumeration must skip.
  static void Register(REFCLSID clsid, const std::u16string& name,
                       const std::u16string& isInputMethod = u"1") {
    const std::u16string key = u"CLSID\\" + FormatGuid(clsid);
    SetDefault(key, name);
    SetDefault(key + u"\\InprocServer32", u"\\Windows\\" + name + u".dll");
    SetDefault(key + u"\\IsSIPInputMethod", isInputMethod);
  }

  static std::vector<std::u16string> Enumerate(IMENUMPROC callback) {
    seen_.clear();
    EXPECT_TRUE(SipEnumIM(callback));
    return seen_;
  }
  static int RecordAll(IMENUMINFO* info) {
    seen_.emplace_back(info->szName);
    return 1;
  }
  // As the installer's hook does: the first input method that is not the keyboard becomes current.
  static int SwitchAway(IMENUMINFO* info) {
    seen_.emplace_back(info->szName);
    if (info->clsid == kKeyboard) return 1;
    SipSetCurrentIM(&info->clsid);
    return 0;
  }

  // Static because IMENUMPROC is a plain function pointer without a context argument, so the
  // callbacks have no fixture object to write to.
  static inline std::vector<std::u16string> seen_;
};

TEST_F(SipTest, EnumeratesOnlyRegisteredInputMethodsInOrder) {
  Register(kKeyboard, u"Skarlund");
  Register(kOther, u"Keyboard");
  // This class has a GUID but the marker "0"; the next key has the marker "1" but no GUID for a
  // name. Each must be dropped for its own reason.
  Register({0x5, 0, 0, {}}, u"Not an input method", u"0");
  SetDefault(u"CLSID\\NotAGuid\\IsSIPInputMethod", u"1");
  Register(kHandwriting, u"Handwriting");

  // Creation order, not sorted order: by id, the second class (0x11111111) would come before the
  // first (0x4A7E1D52).
  EXPECT_EQ(Enumerate(&RecordAll), (std::vector<std::u16string>{u"Skarlund", u"Keyboard", u"Handwriting"}));
  // The callback returns 0 at the second class, so the third is not seen, yet SipEnumIM still
  // reports success.
  EXPECT_EQ(Enumerate(&SwitchAway), (std::vector<std::u16string>{u"Skarlund", u"Keyboard"}));
  CLSID current{};
  ASSERT_TRUE(SipGetCurrentIM(&current));
  EXPECT_EQ(current, kOther);
}

TEST_F(SipTest, EnumeratingWithoutAnyClassesFails) {
  // The CLSID key itself is absent here, which is a failure, unlike a CLSID key that holds no
  // input methods.
  EXPECT_FALSE(SipEnumIM(&RecordAll));
  EXPECT_FALSE(SipEnumIM(nullptr));
}

TEST_F(SipTest, CurrentInputMethodMustBeRegistered) {
  // Preset to a recognisable id, to show that the failed call leaves it untouched.
  CLSID current = kHandwriting;
  EXPECT_FALSE(SipGetCurrentIM(&current));
  EXPECT_EQ(current, kHandwriting);

  EXPECT_FALSE(SipSetCurrentIM(&kKeyboard));
  Register(kKeyboard, u"Skarlund");
  EXPECT_TRUE(SipSetCurrentIM(&kKeyboard));
  ASSERT_TRUE(SipGetCurrentIM(&current));
  EXPECT_EQ(current, kKeyboard);

  const std::optional<InputMethodRegistration> method = FindInputMethod(kKeyboard);
  ASSERT_TRUE(method);
  EXPECT_EQ(method->name, u"Skarlund");
  EXPECT_EQ(method->modulePath, u"\\Windows\\Skarlund.dll");
  EXPECT_FALSE(FindInputMethod(kOther));
}

TEST_F(SipTest, DamagedCurrentRecordReadsAsNone) {
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSipStateKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  // Cut off inside the GUID and stored without a terminator: 14 units, 28 bytes. The reader has to
  // bound the text by the stored size, and the parser has to refuse it.
  const std::u16string text = u"{4A7E1D52-93C0";
  RegSetValueExW(key, kSipCurrentValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                 static_cast<DWORD>(text.size() * sizeof(char16_t)));
  RegCloseKey(key);
  CLSID current{};
  EXPECT_FALSE(SipGetCurrentIM(&current));
}

TEST_F(SipTest, PanelShowsUntilHidden) {
  // Nothing has been written yet, so this is the default for a missing value.
  EXPECT_TRUE(SipIsShown());
  EXPECT_TRUE(SipShowIM(SIPF_OFF));
  EXPECT_FALSE(SipIsShown());
  EXPECT_TRUE(SipShowIM(SIPF_ON));
  EXPECT_TRUE(SipIsShown());
}

}  // namespace
