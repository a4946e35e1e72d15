#pragma once
// For tests: a device of its own whose registry holds the input method's (empty) class key, and
// raw access to the values under it.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ime/core/config/settings_key.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_bytes.h"
#include "platform/screen/screen.h"
#include "platform/testing/temp_device_root.h"

class SettingsKeyTest : public ::testing::Test {
 protected:
  using Bytes = std::vector<BYTE>;

  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(key_);
    ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0);
  }

  void SetRaw(const char16_t* name, DWORD type, const Bytes& data) {
    ASSERT_EQ(RegSetValueExW(key_, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }
  // The stored type and bytes; type 0 and no bytes when there is no such value.
  std::pair<DWORD, Bytes> Raw(const char16_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    Bytes data(size);
    RegQueryValueExW(key_, name, nullptr, &type, data.data(), &size);
    return {type, data};
  }
  void Remove(const char16_t* name) { RegDeleteValueW(key_, name); }
  void RemoveClassKey() { ASSERT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKeyPath), ERROR_SUCCESS); }

  static Bytes Utf16Bytes(std::u16string_view text) { return RegistryBytesOfText(text); }
  static Bytes IntBytes(int value) { return RegistryBytesOfDword(static_cast<std::uint32_t>(value)); }

  TempDeviceRoot root_;
  HKEY key_ = nullptr;
};
