#pragma once
// The dictionary image as a span of bytes. The image is outside input (a mapped file another
// process may have damaged), so every read is checked against the size and a read that would
// leave the image yields nothing instead of touching memory beyond it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class ImageView {
 public:
  ImageView() = default;
  ImageView(std::uint8_t* base, std::size_t size)
      : base_(size == 0 ? nullptr : base), size_(base ? size : 0) {}

  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  std::uint8_t* Base() const { return base_; }

  std::optional<std::uint8_t> Byte(std::size_t offset) const;
  // Little-endian.
  std::optional<std::uint16_t> U16(std::size_t offset) const;
  // A NUL-terminated string starting at offset whose terminator lies before limit (and inside the
  // image); the view excludes the terminator.
  std::optional<std::string_view> String(std::size_t offset, std::size_t limit) const;
  bool WriteU16(std::size_t offset, std::uint16_t value) const;

 private:
  bool Holds(std::size_t offset, std::size_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  std::uint8_t* base_ = nullptr;
  std::size_t size_ = 0;
};
