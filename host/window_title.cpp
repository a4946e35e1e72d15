#include "host/window_title.h"

#include <optional>
#include <vector>

#include "platform/com/sip.h"
#include "platform/registry/registry.h"
#include "platform/screen/screen.h"
#include "platform/text/utf16.h"

namespace {

// The input method keeps the name of the surface it has selected in this value of its class key.
constexpr char16_t kSelectedSurfaceValue[] = u"6";

// A text value of the class's key, up to its first terminator; nullopt when there is none.
std::optional<std::u16string> ClassKeyText(REFCLSID clsid, const char16_t* valueName) {
  const std::u16string path = u"CLSID\\" + FormatGuid(clsid);
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::optional<std::u16string> text;
  if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    std::vector<BYTE> bytes(size);
    if (RegQueryValueExW(key, valueName, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS) {
      std::u16string units(size / sizeof(char16_t), u'\0');
      for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
      text = units.substr(0, units.find(u'\0'));
    }
  }
  RegCloseKey(key);
  return text;
}

}  // namespace

std::u16string DeviceWindowTitle() {
  const ScreenSize screen = CurrentScreenSize();
  std::u16string title = u"Skarlund device " + WideFromInt(screen.width) + u"x" + WideFromInt(screen.height);
  CLSID current{};
  if (!SipGetCurrentIM(&current)) return title;
  const std::optional<InputMethodRegistration> method = FindInputMethod(current);
  if (!method) return title;
  title += u" - " + method->name;
  const std::optional<std::u16string> surface = ClassKeyText(current, kSelectedSurfaceValue);
  if (surface && !surface->empty()) title += u": " + *surface;
  return title;
}
