#pragma once
// A mapped dictionary file as a span of bytes. The file is outside input (another process may
// have damaged it, or it was cut short), so every read is checked against the size and a read
// that would leave the file yields nothing.

#include <cstddef>
#include <cstdint>
#include <optional>

class DictionaryBytes {
 public:
  DictionaryBytes() = default;
  DictionaryBytes(std::uint8_t* base, std::size_t size) : base_(base), size_(base ? size : 0) {}

  std::uint8_t* Base() const { return base_; }
  std::size_t Size() const { return size_; }
  bool Holds(std::size_t offset, std::size_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  std::optional<std::uint8_t> U8(std::size_t offset) const;
  std::optional<std::uint16_t> U16(std::size_t offset) const;
  std::optional<std::uint16_t> U16BigEndian(std::size_t offset) const;
  std::optional<std::uint32_t> U24(std::size_t offset) const;

  bool WriteU8(std::size_t offset, std::uint8_t value) const;
  bool WriteU16(std::size_t offset, std::uint16_t value) const;
  bool WriteU24(std::size_t offset, std::uint32_t value) const;

 private:
  std::uint8_t* base_ = nullptr;
  std::size_t size_ = 0;
};

// The readers are inline: every node of every search reads through them.
inline std::optional<std::uint8_t> DictionaryBytes::U8(std::size_t offset) const {
  if (!Holds(offset, 1)) return std::nullopt;
  return base_[offset];
}

inline std::optional<std::uint16_t> DictionaryBytes::U16(std::size_t offset) const {
  if (!Holds(offset, 2)) return std::nullopt;
  return static_cast<std::uint16_t>(base_[offset] | base_[offset + 1] << 8);
}

inline std::optional<std::uint16_t> DictionaryBytes::U16BigEndian(std::size_t offset) const {
  if (!Holds(offset, 2)) return std::nullopt;
  return static_cast<std::uint16_t>(base_[offset] << 8 | base_[offset + 1]);
}

inline std::optional<std::uint32_t> DictionaryBytes::U24(std::size_t offset) const {
  if (!Holds(offset, 3)) return std::nullopt;
  return static_cast<std::uint32_t>(base_[offset] | base_[offset + 1] << 8 | base_[offset + 2] << 16);
}
