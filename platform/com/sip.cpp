/*
 * Keeps the set of input methods, the current one and the panel's visibility in the registry
 * alone, with no cached copy, so a call opens the keys it needs afresh. Enumeration collects the
 * class ids first and then puts each through FindInputMethod, the same test that guards the choice
 * of a current method. State values are written through WriteState; on reading, a bad current id
 * is a failure, while a bad visibility value falls back to shown.
 */
#include "platform/com/sip.h"

#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/utf16.h"

namespace {

constexpr char16_t kClassesKey[] = u"CLSID";

// Longest string value read here, in units: a module path or a name (MAX_PATH with a terminator).
constexpr DWORD kMaxStringUnits = MAX_PATH + 1;

// A key opened for reading and closed at the end of the scope. If it cannot be opened, get() is
// null and callers must test for that; copying is deleted so that no handle is closed twice.
class OpenKey {
 public:
  OpenKey(HKEY parent, std::u16string_view path) {
    // RegOpenKeyExW needs a terminated string, which a string_view does not promise.
    const std::u16string terminated(path);
    if (RegOpenKeyExW(parent, terminated.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// A string value's text up to its first zero unit, whatever its type; nullopt when it is missing
// or longer than any name or path.
std::optional<std::u16string> ReadString(HKEY parent, std::u16string_view path, LPCWSTR valueName) {
  const OpenKey key(parent, path);
  if (!key.get()) return std::nullopt;
  char16_t units[kMaxStringUnits]{};
  // In bytes, not units; the call replaces it with the size of the stored data.
  DWORD size = sizeof(units);
  if (RegQueryValueExW(key.get(), valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(units), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::u16string(units, WideLength(units, size / sizeof(char16_t)));
}

std::u16string ClassKeyPath(REFCLSID clsid) {
  return std::u16string(kClassesKey) + u"\\" + FormatGuid(clsid);
}

// The class keys under CLSID that name a GUID, in creation order.
std::optional<std::vector<CLSID>> RegisteredClasses() {
  const OpenKey classes(HKEY_CLASSES_ROOT, kClassesKey);
  if (!classes.get()) return std::nullopt;
  std::vector<CLSID> found;
  for (DWORD index = 0;; ++index) {
    char16_t name[kMaxRegistryKeyNameLength + 1];
    // Counts the terminator on the way in but not on the way out, so it is set anew for each key.
    DWORD length = kMaxRegistryKeyNameLength + 1;
    const LONG result =
        RegEnumKeyExW(classes.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) break;
    // Any other error discards the ids found so far, so a partial list is never taken for a whole
    // one.
    if (result != ERROR_SUCCESS) return std::nullopt;
    if (const std::optional<GUID> clsid = ParseGuid({name, length})) found.push_back(*clsid);
  }
  return found;
}

// Creates the state key when it is missing, so the first write needs no preparation. The size is
// in bytes.
bool WriteState(LPCWSTR valueName, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSipStateKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const bool written =
      RegSetValueExW(key, valueName, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return written;
}

}  // namespace

// A missing marker compares unequal to "1" and fails like a wrong one. The module path must be
// present and not empty, whereas a missing name merely becomes an empty one.
std::optional<InputMethodRegistration> FindInputMethod(REFCLSID clsid) {
  const std::u16string classKey = ClassKeyPath(clsid);
  if (ReadString(HKEY_CLASSES_ROOT, classKey + u"\\IsSIPInputMethod", nullptr) != u"1") return std::nullopt;
  std::optional<std::u16string> modulePath =
      ReadString(HKEY_CLASSES_ROOT, classKey + u"\\InprocServer32", nullptr);
  if (!modulePath || modulePath->empty()) return std::nullopt;
  return InputMethodRegistration{ReadString(HKEY_CLASSES_ROOT, classKey, nullptr).value_or(u""),
                                 std::move(*modulePath)};
}

BOOL SipEnumIM(IMENUMPROC callback) {
  if (!callback) return FALSE;
  // The list is taken first: a callback may switch input methods, which writes the registry.
  const std::optional<std::vector<CLSID>> classes = RegisteredClasses();
  if (!classes) return FALSE;
  for (const CLSID& clsid : *classes) {
    // Looked up at each step, so a class that an earlier callback unregistered is passed over.
    const std::optional<InputMethodRegistration> method = FindInputMethod(clsid);
    if (!method) continue;
    IMENUMINFO info{};
    WideCopyBounded(info.szName, MAX_PATH, method->name);
    info.clsid = clsid;
    if (callback(&info) == 0) break;
  }
  // Stopping early or finding no input method still counts as success.
  return TRUE;
}

// Only the format of the record is checked: a class whose registration has since gone is still
// returned.
BOOL SipGetCurrentIM(CLSID* clsid) {
  if (!clsid) return FALSE;
  const std::optional<std::u16string> text = ReadString(HKEY_LOCAL_MACHINE, kSipStateKey, kSipCurrentValue);
  const std::optional<GUID> current = text ? ParseGuid(*text) : std::nullopt;
  if (!current) return FALSE;
  *clsid = *current;
  return TRUE;
}

BOOL SipSetCurrentIM(const CLSID* clsid) {
  if (!clsid || !FindInputMethod(*clsid)) return FALSE;
  const std::u16string text = FormatGuid(*clsid);
  // REG_SZ data includes its terminator: the 38 units of a braced GUID plus one make 78 bytes.
  return WriteState(kSipCurrentValue, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)))
             ? TRUE
             : FALSE;
}

BOOL SipShowIM(DWORD flags) {
  // Only the SIPF_ON bit counts: SIPF_DOCKED alone (0x2) is stored as 0 and hides the panel.
  const DWORD shown = (flags & SIPF_ON) ? 1 : 0;
  return WriteState(kSipShownValue, REG_DWORD, &shown, sizeof(shown)) ? TRUE : FALSE;
}

bool SipIsShown() {
  const OpenKey key(HKEY_LOCAL_MACHINE, kSipStateKey);
  DWORD shown = 1;
  DWORD size = sizeof(shown);
  DWORD type = REG_NONE;
  if (!key.get() ||
      RegQueryValueExW(key.get(), kSipShownValue, nullptr, &type, reinterpret_cast<BYTE*>(&shown), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(shown)) {
    return true;
  }
  return shown != 0;
}
