/*
 * Does the bounds-checked byte access on which the image's readers and level writes rest.
 */
#include "engine/western/image_view.h"

#include <algorithm>
#include <cstring>

std::optional<std::uint8_t> ImageView::Byte(std::size_t offset) const {
  if (!Holds(offset, 1)) return std::nullopt;
  return base_[offset];
}

std::optional<std::uint16_t> ImageView::U16(std::size_t offset) const {
  if (!Holds(offset, 2)) return std::nullopt;
  // Bytes 0x34 0x12 give 0x1234; joining single bytes also works at odd offsets.
  return static_cast<std::uint16_t>(base_[offset] | (base_[offset + 1] << 8));
}

std::optional<std::string_view> ImageView::String(std::size_t offset, std::size_t limit) const {
  // Capping the limit first keeps the search inside the image, and the next check keeps limit -
  // offset from wrapping.
  limit = std::min(limit, size_);
  if (offset >= limit) return std::nullopt;
  const void* terminator = std::memchr(base_ + offset, 0, limit - offset);
  if (terminator == nullptr) return std::nullopt;
  const auto* start = reinterpret_cast<const char*>(base_ + offset);
  return std::string_view(start, static_cast<const char*>(terminator) - start);
}

bool ImageView::WriteU16(std::size_t offset, std::uint16_t value) const {
  // Both bytes are checked before either is written, so a refused write changes nothing.
  if (!Holds(offset, 2)) return false;
  base_[offset] = static_cast<std::uint8_t>(value & 0xFF);
  base_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  return true;
}
