#pragma once
// For tests that save settings: the input method's class key, which installation creates and
// every settings write expects, made in the test's device.

#include <gtest/gtest.h>

#include "ime/core/config/settings_key.h"
#include "platform/registry/registry.h"

inline void CreateClassKey() {
  HKEY classKey = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &classKey,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(classKey);
}
