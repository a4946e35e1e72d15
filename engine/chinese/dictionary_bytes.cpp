/*
 * Writes little-endian numbers into the mapped file, whole or not at all: the bounds check
 * precedes the first byte, so a refused write changes nothing.
 */
#include "engine/chinese/dictionary_bytes.h"

bool DictionaryBytes::WriteU8(std::size_t offset, std::uint8_t value) const {
  if (!Holds(offset, 1)) return false;
  base_[offset] = value;
  return true;
}

bool DictionaryBytes::WriteU16(std::size_t offset, std::uint16_t value) const {
  if (!Holds(offset, 2)) return false;
  base_[offset] = static_cast<std::uint8_t>(value);
  base_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  return true;
}

bool DictionaryBytes::WriteU24(std::size_t offset, std::uint32_t value) const {
  if (!Holds(offset, 3)) return false;
  // 0x012345 is stored as 45 23 01; bits above 24 are dropped.
  for (int i = 0; i < 3; ++i) base_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return true;
}
