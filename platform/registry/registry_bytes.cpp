/*
 * Converts text and 32-bit integers to and from little-endian bytes by shifting, so the stored
 * form does not depend on the host's byte order or alignment.
 */
#include "platform/registry/registry_bytes.h"

std::vector<BYTE> RegistryBytesOfText(std::u16string_view text) {
  std::vector<BYTE> bytes;
  bytes.reserve(2 * text.size());
  for (char16_t unit : text) {
    // Low byte first: the unit 0x0141 becomes 41 01.
    bytes.push_back(static_cast<BYTE>(unit));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  return bytes;
}

std::u16string RegistryTextOfBytes(const BYTE* data, std::size_t size, std::size_t maxUnits) {
  std::u16string text;
  // Testing at + 1 keeps both bytes of a unit in range: 5 bytes yield at most 2 units.
  for (std::size_t at = 0; at + 1 < size && text.size() < maxUnits; at += 2) {
    const auto unit = static_cast<char16_t>(data[at] | data[at + 1] << 8);
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

std::vector<BYTE> RegistryBytesOfDword(std::uint32_t value) {
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

std::uint32_t RegistryDwordOfBytes(const BYTE* data) {
  // Widened before shifting, since a top byte of 0x80 or more would otherwise reach the sign bit
  // of int.
  return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
         static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}
