#include "tools/dictbuild/word_text.h"

#include "engine/western/image_format.h"
#include "platform/text/utf16.h"

namespace {

constexpr char16_t kTypographicApostrophe = u'\u2019';

bool IsUpperLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

}  // namespace

std::optional<std::string> DictionaryTextOfUtf8(std::string_view utf8) {
  std::string text;
  for (const char16_t unit : Utf8ToUtf16(utf8)) {
    if (unit == kTypographicApostrophe) {
      text.push_back('\'');
    } else if (unit > 0xFF) {
      return std::nullopt;
    } else {
      text.push_back(static_cast<char>(unit));
    }
  }
  return text;
}

bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}

char LowerLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return IsUpperLetter(byte) ? static_cast<char>(byte + 0x20) : c;
}

std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerLetter(c);
  return lower;
}

bool IsApostrophe(char c) { return c == '\''; }

bool IsCapitalised(std::string_view word) { return LowerText(word) != word; }

std::optional<std::string> KeyFormOf(std::string_view display) {
  if (display.empty() || display.size() > image_format::kMaxWordLength) return std::nullopt;
  std::string key;
  for (const char c : display) {
    if (IsApostrophe(c)) continue;
    if (!IsLetter(c)) return std::nullopt;
    key.push_back(LowerLetter(c));
  }
  if (key.empty()) return std::nullopt;
  return key;
}
