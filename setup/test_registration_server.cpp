// A stand-in for skarlund.dll in the installer's tests: it registers and unregisters the input
// method's class key the way the real module does, and does nothing else.

#include <array>
#include <string>

#include "ime/core/config/settings_key.h"
#include "platform/com/com.h"
#include "platform/modules/modules.h"
#include "platform/registry/registry.h"

#define SERVER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void SetDefaultText(HKEY parent, LPCWSTR subKey, const std::u16string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(parent, subKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

std::u16string OwnPath() {
  std::array<char16_t, MAX_PATH> path{};
  GetModuleFileNameW(GetModuleHandleW(u"skarlund.dll"), path.data(), MAX_PATH);
  return path.data();
}

}  // namespace

SERVER_EXPORT HRESULT DllRegisterServer() {
  const std::u16string key = kClassKeyPath;
  SetDefaultText(HKEY_CLASSES_ROOT, key.c_str(), u"Skarlund");
  SetDefaultText(HKEY_CLASSES_ROOT, (key + u"\\InprocServer32").c_str(), OwnPath());
  SetDefaultText(HKEY_CLASSES_ROOT, (key + u"\\IsSIPInputMethod").c_str(), u"1");
  return WriteClassKeyString(u"SetDefault", u"1") ? S_OK : E_FAIL;
}

SERVER_EXPORT HRESULT DllUnregisterServer() {
  RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKeyPath);
  return S_OK;
}
