/*
 * Converts registry values between the text a person types or reads and the bytes that are stored.
 * One small table serves the type lookup in both directions, and a choice on the type then selects
 * a text, number or hexadecimal converter. Parsing reports bad input as nullopt, while formatting
 * has an answer for any type and length.
 */
#include "tools/reg/reg_data.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/registry/registry.h"
#include "platform/registry/registry_bytes.h"
#include "platform/text/utf16.h"

namespace {

struct NamedType {
  std::string_view name;
  DWORD type;
};
constexpr NamedType kTypes[] = {{"REG_SZ", REG_SZ}, {"REG_BINARY", REG_BINARY}, {"REG_DWORD", REG_DWORD}};

// The casts to unsigned char are needed because std::tolower is undefined for negative char values
// other than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::optional<std::vector<BYTE>> ParseDword(std::string_view text) {
  // The size test leaves a bare "0x" to the decimal path, where parsing stops at the x and the
  // text is refused.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const bool negative = !hex && !text.empty() && text[0] == '-';
  const std::string_view digits = hex ? text.substr(2) : negative ? text.substr(1) : text;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  // A minus sign lowers the limit to 2^31. "-1" has magnitude 1, and 0 - 1 cut to 32 bits is
  // stored as 0xFFFFFFFF.
  if (magnitude > (negative ? 0x80000000u : 0xFFFFFFFFu)) return std::nullopt;
  return RegistryBytesOfDword(static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude));
}

std::optional<std::vector<BYTE>> ParseHexBytes(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<BYTE> bytes;
  for (std::size_t at = 0; at < text.size(); at += 2) {
    BYTE byte = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, byte, 16);
    // from_chars stops quietly at a bad character, so "1G" would pass as 1 without the end check.
    if (error != std::errc() || end != text.data() + at + 2) return std::nullopt;
    bytes.push_back(byte);
  }
  return bytes;
}

std::string HexBytes(const std::vector<BYTE>& data) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (BYTE byte : data) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

}  // namespace

std::optional<DWORD> ParseRegType(std::string_view name) {
  for (const NamedType& known : kTypes)
    if (EqualsIgnoringCase(name, known.name)) return known.type;
  return std::nullopt;
}

std::string RegTypeName(DWORD type) {
  for (const NamedType& known : kTypes)
    if (known.type == type) return std::string(known.name);
  // This form is for display: ParseRegType does not accept it back.
  return "REG_TYPE_" + std::to_string(type);
}

std::optional<std::vector<BYTE>> ParseRegData(DWORD type, std::string_view text) {
  switch (type) {
    case REG_SZ:
      return RegistryBytesOfText(Utf8ToUtf16(text));
    case REG_DWORD:
      return ParseDword(text);
    default:
      return ParseHexBytes(text);
  }
}

std::string FormatRegData(DWORD type, const std::vector<BYTE>& data) {
  if (type == REG_SZ) return Utf16ToUtf8(RegistryTextOfBytes(data.data(), data.size()));
  // A REG_DWORD of another length falls through to the plain byte dump, so the four-byte read
  // never meets a shorter buffer.
  if (type == REG_DWORD && data.size() == 4) {
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, RegistryDwordOfBytes(data.data()), 16).ptr;
    return "0x" + std::string(hex, end);
  }
  return HexBytes(data);
}
