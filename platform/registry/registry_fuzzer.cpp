// Any bytes as registry.db: every registry call ends with a result (an error code for a file that
// is damaged or no registry) and nothing crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sqlite3.h>

#include "platform/paths/device_path.h"
#include "platform/registry/registry.h"
#include "platform/testing/temp_device_root.h"

namespace {

// Every key below a key, values included, to a small depth.
void ReadBelow(HKEY key, int depth) {
  for (DWORD index = 0; index < 16; ++index) {
    char16_t name[MAX_PATH];
    DWORD length = MAX_PATH;
    BYTE data[64];
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueW(key, index, name, &length, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
  }
  for (DWORD index = 0; depth > 0 && index < 16; ++index) {
    char16_t name[MAX_PATH];
    DWORD length = MAX_PATH;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY child = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    ReadBelow(child, depth - 1);
    RegCloseKey(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two roots taken in turn: a registry file at another path is opened anew.
  static TempDeviceRoot* roots[2] = {new TempDeviceRoot("registry-fuzz-a", MemoryBackedTempFolder()),
                                     new TempDeviceRoot("registry-fuzz-b", MemoryBackedTempFolder())};
  static int turn = 0;
  // SQLite's own random numbers (file names, log salts) would make runs from one seed differ.
  sqlite3_test_control(SQLITE_TESTCTRL_PRNG_SEED, 1, nullptr);
  TempDeviceRoot& root = *roots[turn ^= 1];
  SetDeviceRoot(root.Path().string());
  std::error_code ignored;
  for (const char* name : {"registry.db-wal", "registry.db-shm"})
    std::filesystem::remove(root.Host(name), ignored);
  root.WriteHostFile("registry.db", std::string(data, data + size));
  ReadBelow(HKEY_CLASSES_ROOT, 3);
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    const BYTE value[4] = {1, 2, 3, 4};
    RegSetValueExW(key, u"v", 0, REG_BINARY, value, sizeof value);
    RegCloseKey(key);
    RegDeleteKeyW(HKEY_CURRENT_USER, u"Fuzz");
  }
  return 0;
}
