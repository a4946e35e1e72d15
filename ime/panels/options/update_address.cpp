/*
 * Turns a service host into the address the options panel can open. The host is checked first,
 * then the fixed page path is appended, and then the registry values are enumerated straight into
 * the same string. Value names pass through PercentEncode, so the separators of the query come
 * from this code alone. Without a readable key the result still is an address, with nothing after
 * its "?".
 */
#include "ime/panels/options/update_address.h"

#include <array>

#include "platform/registry/registry.h"
#include "platform/text/utf16.h"

#ifndef SKARLUND_UPDATE_SERVICE
#define SKARLUND_UPDATE_SERVICE "https://updates.halvex.invalid"
#endif

namespace {

constexpr char16_t kMakerKey[] = u"Software\\Halvex";
constexpr std::size_t kNameCapacity = 260;

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool IsWebAddress(std::u16string_view host) {
  return host.starts_with(u"http://") || host.starts_with(u"https://");
}

// Appends name=value; for every 4-byte DWORD value of the open key, in the key's order. A value
// of another type or size is skipped without ending the list.
void AppendDwordValues(HKEY key, std::u16string& query) {
  bool first = true;
  for (DWORD index = 0;; ++index) {
    std::array<char16_t, kNameCapacity> name{};
    // RegEnumValueW overwrites both lengths with what it stored, so they are set back to the full
    // capacity on each pass.
    DWORD nameLength = kNameCapacity;
    DWORD type = 0;
    std::array<BYTE, 4> data{};
    DWORD size = data.size();
    const LONG result =
        RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &size);
    // The name or the data did not fit, as with a long string value. The index still advances, so
    // the values behind it are reached.
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) return;
    if (type != REG_DWORD || size != data.size()) continue;
    // The bytes are stored lowest first: FE FF FF FF becomes 0xFFFFFFFE, which is -2. The top byte
    // is shifted as unsigned because it can reach the sign bit.
    const auto value = static_cast<std::int32_t>(data[0] | (data[1] << 8) | (data[2] << 16) |
                                                 (static_cast<std::uint32_t>(data[3]) << 24));
    // Skipped values leave `first` set, so the query cannot start with "&".
    if (!first) query += u"&";
    first = false;
    query += PercentEncode(std::u16string_view(name.data(), nameLength));
    query += u"=" + Utf8ToUtf16(std::to_string(value)) + u";";
  }
}

}  // namespace

std::u16string PercentEncode(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string encoded;
  // Encoding goes byte by byte over UTF-8, so one character can give several groups: U+00E9 is C3
  // A9 and becomes "%C3%A9".
  for (const char byte : Utf16ToUtf8(text)) {
    if (IsUnreserved(byte)) {
      encoded += static_cast<char16_t>(byte);
    } else {
      const auto bits = static_cast<unsigned char>(byte);
      encoded += {u'%', static_cast<char16_t>(kHex[bits >> 4]), static_cast<char16_t>(kHex[bits & 0xF])};
    }
  }
  return encoded;
}

std::u16string BuildUpdateServiceUrl(std::u16string_view serviceHost) {
  if (!IsWebAddress(serviceHost)) return {};
  std::u16string address = std::u16string(serviceHost) + u"/updateservice.aspx?";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMakerKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return address;
  AppendDwordValues(key, address);
  RegCloseKey(key);
  return address;
}

std::u16string BuildUpdateServiceUrl() { return BuildUpdateServiceUrl(Utf8ToUtf16(SKARLUND_UPDATE_SERVICE)); }
