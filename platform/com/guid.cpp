/*
 * Converts GUIDs to and from their braced text. Parsing gathers the digits into 16 bytes in
 * written order and then assembles the fields, so the result does not depend on the host's byte
 * order. The two device-style functions wrap the parser and formatter with pointer and capacity
 * checks.
 */
#include "platform/com/guid.h"

#include <array>

#include "platform/text/utf16.h"

namespace {

// "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}": the byte fields in the order they are written.
constexpr std::size_t kGuidTextLength = 38;
// Each count is even, so a group always divides into whole bytes.
constexpr std::array<std::size_t, 5> kGroupDigits{8, 4, 4, 4, 12};

std::optional<unsigned> HexValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<GUID> ParseGuid(std::u16string_view text) {
  // The exact length also keeps the indexing below in range: the groups and dashes fill positions
  // 1 to 36, and the closing brace is at 37.
  if (text.size() != kGuidTextLength || text.front() != u'{' || text.back() != u'}') return std::nullopt;
  // The 16 bytes in text order: Data1 (4), Data2 (2), Data3 (2), Data4 (8).
  std::array<BYTE, 16> bytes{};
  std::size_t position = 1;
  std::size_t byte = 0;
  for (std::size_t group = 0; group < kGroupDigits.size(); ++group) {
    // The first group follows the brace directly; each later one must start with a dash.
    if (group > 0 && text[position++] != u'-') return std::nullopt;
    for (std::size_t digit = 0; digit < kGroupDigits[group]; digit += 2) {
      const std::optional<unsigned> high = HexValue(text[position]);
      const std::optional<unsigned> low = HexValue(text[position + 1]);
      if (!high || !low) return std::nullopt;
      bytes[byte++] = static_cast<BYTE>(*high << 4 | *low);
      position += 2;
    }
  }
  GUID guid{};
  // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a signed
  // int.
  guid.Data1 = DWORD{bytes[0]} << 24 | DWORD{bytes[1]} << 16 | DWORD{bytes[2]} << 8 | bytes[3];
  guid.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
  for (std::size_t i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

std::u16string FormatGuid(REFGUID guid) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text = u"{";
  const auto append = [&text](unsigned long long value, int digits) {
    // Highest digit first, keeping leading zeros: four digits use shifts 12, 8, 4 and 0.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
  };
  append(guid.Data1, 8);
  text += u'-';
  append(guid.Data2, 4);
  text += u'-';
  append(guid.Data3, 4);
  text += u'-';
  // The fourth group is the first two bytes of Data4; the other six form the last group.
  append(guid.Data4[0], 2);
  append(guid.Data4[1], 2);
  text += u'-';
  for (std::size_t i = 2; i < 8; ++i) append(guid.Data4[i], 2);
  text += u'}';
  return text;
}

HRESULT CLSIDFromString(LPCWSTR text, CLSID* clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  const std::optional<GUID> parsed = ParseGuid({text, WideLength(text, kGuidTextLength + 1)});
  // On failure the caller's clsid is left untouched.
  if (!parsed) return E_INVALIDARG;
  *clsid = *parsed;
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity) {
  if (!text || capacity < static_cast<int>(kGuidTextLength + 1)) return 0;
  return static_cast<int>(WideCopyBounded(text, static_cast<std::size_t>(capacity), FormatGuid(guid)) + 1);
}
