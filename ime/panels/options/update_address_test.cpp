/*
 * Checks the built address against registry values written under a temporary device root. The
 * fixture's setters fill the maker's key, then each test compares the whole string, so order,
 * separators and encoding are checked together. A test that sets nothing runs without the key.
 */
#include "ime/panels/options/update_address.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/registry.h"
#include "platform/testing/temp_device_root.h"
#include "platform/text/utf16.h"

namespace {

constexpr char16_t kHost[] = u"https://updates.example";

class UpdateAddressTest : public ::testing::Test {
 protected:
  void SetDword(std::u16string_view name, std::int32_t value) { Set(name, REG_DWORD, &value, sizeof value); }
  void Set(std::u16string_view name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // Creating a key that exists opens it, so several calls in one test add to the same key.
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Halvex", 0, nullptr, 0, 0, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    // A string_view need not end in a null, which the registry call expects of a name.
    const std::u16string text(name);
    EXPECT_EQ(RegSetValueExW(key, text.c_str(), 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  TempDeviceRoot root_{"update-address"};
};

TEST_F(UpdateAddressTest, WithoutTheMakersKeyTheQueryIsEmpty) {
  EXPECT_EQ(BuildUpdateServiceUrl(kHost), u"https://updates.example/updateservice.aspx?");
}

TEST_F(UpdateAddressTest, DwordValuesFollowInOrderAndOthersAreSkipped) {
  SetDword(u"A", 1);
  const std::u16string longText(300, u'x');
  // The size is in bytes: 300 characters are 600, far over the 4-byte buffer of the reader, so
  // this value takes its ERROR_MORE_DATA path between two good ones.
  Set(u"Model", REG_SZ, longText.data(), static_cast<DWORD>(longText.size() * 2));
  SetDword(u"B", -2);
  EXPECT_EQ(BuildUpdateServiceUrl(kHost), u"https://updates.example/updateservice.aspx?A=1;&B=-2;");
}

TEST_F(UpdateAddressTest, NamesAreEncodedSoTheyCannotAddPairs) {
  SetDword(u"a&b=c;d#e f%", 7);
  SetDword(u"\u00E9", 0);
  EXPECT_EQ(BuildUpdateServiceUrl(kHost),
            u"https://updates.example/updateservice.aspx?a%26b%3Dc%3Bd%23e%20f%25=7;&%C3%A9=0;");
}

TEST_F(UpdateAddressTest, OnlyAWebAddressIsAService) {
  for (std::u16string_view host : {u"", u"file:///etc", u"javascript:alert(1)", u"updates.example"})
    EXPECT_EQ(BuildUpdateServiceUrl(host), u"") << Utf16ToUtf8(host);
  EXPECT_EQ(PercentEncode(u"Az09-._~/"), u"Az09-._~%2F");
}

}  // namespace
