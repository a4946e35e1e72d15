/*
 * Converts between 16-bit units and single bytes, one for one, so the length never changes.
 */
#include "engine/core/text_conversion.h"

std::string NarrowText(std::u16string_view text) {
  std::string bytes(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<char>(text[i] & 0xFF);
  return bytes;
}

std::u16string WidenText(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  // Without the unsigned step, 0xE9 could widen to 0xFFE9.
  for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}
