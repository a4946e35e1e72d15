/*
 * Creates and deletes the class key under HKEY_CLASSES_ROOT\CLSID together with its subkeys.
 * Registering works from the outer key inwards, since each level is created through the handle of
 * the one above, and closes the handles on the way back.
 */
#include "ime/com/registration.h"

#include <array>
#include <string>

#include "ime/com/skarlund_class.h"
#include "ime/core/config/module_path.h"
#include "ime/core/config/settings_key.h"
#include "platform/registry/registry.h"

namespace {

constexpr char16_t kValueClass[] = u"REG_SZ";

// Sets the key's default value, its terminator counted.
void SetDefaultText(HKEY key, const std::u16string& text) {
  // The size is in bytes, not characters: "Skarlund" is stored as (8 + 1) * 2 = 18 bytes.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

HKEY CreateKey(HKEY parent, LPCWSTR name) {
  // The call takes the class name as a writable string, hence a copy of the constant. The key
  // stays null when creation fails, which callers test for.
  std::u16string keyClass = kValueClass;
  HKEY key = nullptr;
  RegCreateKeyExW(parent, name, 0, keyClass.data(), 0, KEY_WRITE, nullptr, &key, nullptr);
  return key;
}

void CloseKey(HKEY key) {
  if (key) RegCloseKey(key);
}

std::u16string ModulePath() {
  std::array<char16_t, MAX_PATH> path{};
  GetModuleRelativePath(kSkarlundModuleName, kSkarlundModuleName, path);
  return std::u16string(path.data());
}

}  // namespace

void RegisterSkarlundClass() {
  // A device fresh from the build may not have the classes key yet.
  HKEY classes = CreateKey(HKEY_CLASSES_ROOT, u"CLSID");
  if (HKEY classKey = CreateKey(classes, kSkarlundClassIdText)) {
    SetDefaultText(classKey, u"Skarlund");
    const std::u16string modulePath = ModulePath();
    // Each text becomes the default value of its subkey. The ",0" after the path picks the
    // module's first icon.
    const std::pair<LPCWSTR, std::u16string> subkeys[] = {
        {u"InprocServer32", modulePath}, {u"IsSIPInputMethod", u"1"}, {u"DefaultIcon", modulePath + u",0"}};
    for (const auto& [name, text] : subkeys) {
      HKEY subkey = CreateKey(classKey, name);
      if (subkey) SetDefaultText(subkey, text);
      CloseKey(subkey);
    }
    RegCloseKey(classKey);
  }
  CloseKey(classes);
  WriteClassKeyString(u"SetDefault", u"1");
}

void UnregisterSkarlundClass() {
  HKEY classes = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_ALL_ACCESS, &classes) != ERROR_SUCCESS) return;
  // On Windows CE this one call removes the subkeys as well.
  RegDeleteKeyW(classes, kSkarlundClassIdText);
  RegCloseKey(classes);
}
