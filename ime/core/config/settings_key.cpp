/*
 * Reads and writes settings as values of one registry key. The functions that touch the registry
 * do so through a temporary ClassKey, which opens the key, serves one Query or Write and closes it
 * at the end of the statement, so no handle outlives a call. Integers must match in size and type,
 * while text is read from a value of any type and cut to fit.
 */
#include "ime/core/config/settings_key.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "ime/core/config/setting_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_bytes.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {

// The largest value a reader takes: 260 units and a terminator.
constexpr DWORD kMaxReadBytes = 522;

const char* const kSettingNotFound = "setting not found.";

// The class key, open for one read or write.
class ClassKey {
 public:
  // A failed open is remembered in status_, and Query and Write return it as their own result, so
  // callers have a single code to test. The destructor closes the key only if it was opened.
  ClassKey() : status_(RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, KEY_ALL_ACCESS, &key_)) {}
  ~ClassKey() {
    if (status_ == ERROR_SUCCESS) RegCloseKey(key_);
  }
  ClassKey(const ClassKey&) = delete;
  ClassKey& operator=(const ClassKey&) = delete;

  LONG Query(LPCWSTR valueName, DWORD* type, BYTE* data, DWORD* size) const {
    return status_ == ERROR_SUCCESS ? RegQueryValueExW(key_, valueName, nullptr, type, data, size) : status_;
  }
  LONG Write(LPCWSTR valueName, DWORD type, const std::vector<BYTE>& data) const {
    if (status_ != ERROR_SUCCESS) return status_;
    const LONG written =
        RegSetValueExW(key_, valueName, 0, type, data.data(), static_cast<DWORD>(data.size()));
    // The caller gets the result of the write itself; the result of the flush is not passed on.
    RegFlushKey(key_);
    return written;
  }

 private:
  HKEY key_ = nullptr;
  LONG status_;
};

bool IsNullOrEmpty(LPCWSTR text) { return !text || WideLength(text, kMaxSettingTextLength) == 0; }

}  // namespace

std::u16string SettingName(int id) { return WideFromInt(id); }

bool ClassKeyValueExists(LPCWSTR valueName) {
  if (IsNullOrEmpty(valueName)) return false;
  DWORD size = 0;
  // Without a data buffer the query only reports the size, so a value of 0 bytes exists too.
  return ClassKey().Query(valueName, nullptr, nullptr, &size) == ERROR_SUCCESS && size <= kMaxReadBytes;
}

int ReadSettingDword(int id) {
  BYTE bytes[4] = {};
  DWORD size = sizeof bytes;
  DWORD type = REG_NONE;
  const LONG read = ClassKey().Query(SettingName(id).c_str(), &type, bytes, &size);
  // A value longer than 4 bytes already fails the query, because the buffer is too small; a
  // shorter one succeeds and is caught by the size test.
  if (read != ERROR_SUCCESS || size != sizeof bytes || (type != REG_BINARY && type != REG_DWORD))
    throw std::runtime_error(kSettingNotFound);
  return static_cast<int>(RegistryDwordOfBytes(bytes));
}

int ReadSettingDwordOr(int id, int fallback) {
  // This check separates a missing value, which gives the fallback silently, from a malformed one,
  // which is also traced below. A value above 522 bytes counts as missing here.
  if (!ClassKeyValueExists(SettingName(id).c_str())) return fallback;
  try {
    return ReadSettingDword(id);
  } catch (const std::runtime_error&) {
    OutputDebugStringW(
        (u"setting " + SettingName(id) + u" is not a 4-byte integer; its default is used").c_str());
    return fallback;
  }
}

std::u16string ReadSettingString(LPCWSTR valueName) {
  SettingText text{};
  if (!ReadClassKeyString(valueName, text)) throw std::runtime_error(kSettingNotFound);
  return std::u16string(TextOf(text));
}

bool ReadClassKeyString(LPCWSTR valueName, std::span<char16_t> out) {
  if (IsNullOrEmpty(valueName) || out.empty()) return false;
  std::array<BYTE, kMaxReadBytes> bytes{};
  DWORD size = kMaxReadBytes;
  if (ClassKey().Query(valueName, nullptr, bytes.data(), &size) != ERROR_SUCCESS) return false;
  // One unit of out is reserved for the terminator: a buffer of 4 takes at most 3 units. The
  // subtraction cannot wrap, since an empty out was refused above.
  const std::u16string text =
      RegistryTextOfBytes(bytes.data(), size, std::min(kMaxSettingTextLength, out.size() - 1));
  // The output is changed only after the query has succeeded, which keeps the caller's text intact
  // on failure.
  std::fill(out.begin(), out.end(), u'\0');
  std::copy(text.begin(), text.end(), out.begin());
  return true;
}

bool WriteClassKeyString(LPCWSTR valueName, LPCWSTR text) {
  if (IsNullOrEmpty(valueName) || !text) return false;
  const std::u16string_view stored(text, WideLength(text, kMaxSettingTextLength));
  return ClassKey().Write(valueName, REG_SZ, RegistryBytesOfText(stored)) == ERROR_SUCCESS;
}

LONG WriteSettingDword(int id, int value) {
  return ClassKey().Write(SettingName(id).c_str(), REG_BINARY,
                          RegistryBytesOfDword(static_cast<std::uint32_t>(value)));
}
