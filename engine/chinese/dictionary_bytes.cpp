#include "engine/chinese/dictionary_bytes.h"

std::optional<std::uint8_t> DictionaryBytes::U8(std::size_t offset) const {
  if (!Holds(offset, 1)) return std::nullopt;
  return base_[offset];
}

std::optional<std::uint16_t> DictionaryBytes::U16(std::size_t offset) const {
  if (!Holds(offset, 2)) return std::nullopt;
  return static_cast<std::uint16_t>(base_[offset] | base_[offset + 1] << 8);
}

std::optional<std::uint16_t> DictionaryBytes::U16BigEndian(std::size_t offset) const {
  if (!Holds(offset, 2)) return std::nullopt;
  return static_cast<std::uint16_t>(base_[offset] << 8 | base_[offset + 1]);
}

std::optional<std::uint32_t> DictionaryBytes::U24(std::size_t offset) const {
  if (!Holds(offset, 3)) return std::nullopt;
  return static_cast<std::uint32_t>(base_[offset] | base_[offset + 1] << 8 | base_[offset + 2] << 16);
}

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
  for (int i = 0; i < 3; ++i) base_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return true;
}
