/*
 * Builds the tables of a dictionary coding and uses them to turn display text into one-byte
 * dictionary text and that text into key forms. A factory fills the tables: codes_ is indexed by
 * UTF-16 unit, while letter_, lower_ and cyrillic_ are indexed by the byte it yields. List words
 * therefore go through TextOfUtf8 first; KeyFormOf, LowerText and MixesScripts expect its output,
 * not UTF-8.
 */
#include "tools/dictbuild/word_text.h"

#include "engine/western/image_format.h"
#include "platform/text/utf16.h"

namespace {

constexpr char16_t kTypographicApostrophe = u'\u2019';
constexpr char16_t kAsciiEnd = 0x80;
constexpr char16_t kLatin1End = 0x100;

constexpr char16_t kCyrillicFirst = 0x0400;
constexpr char16_t kCyrillicLast = 0x052F;

bool IsAsciiLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

DictionaryCoding::DictionaryCoding() : codes_(0x10000, kNoCode) {
  // Identity at first, so a byte without a lower case passes through LowerLetter unchanged.
  for (std::size_t byte = 0; byte < lower_.size(); ++byte) lower_[byte] = static_cast<char>(byte);
  SetCode(kTypographicApostrophe, '\'');
}

DictionaryCoding DictionaryCoding::Latin1() {
  DictionaryCoding coding;
  for (char16_t c = 0; c < kLatin1End; ++c) coding.SetCode(c, static_cast<char>(c));
  for (char16_t c = 0; c < kLatin1End; ++c) {
    // The multiplication sign 0xD7 sits among the capitals and is left out; 0xC0 + 0x20 gives
    // 0xE0.
    const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    coding.letter_[c] = IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    if (upper) coding.lower_[c] = static_cast<char>(c + 0x20);
  }
  return coding;
}

DictionaryCoding DictionaryCoding::OfCharMap(std::span<const CharMapEntry> entries) {
  DictionaryCoding coding;
  for (char16_t c = 0; c < kAsciiEnd; ++c) {
    // Letters wait for the entries: one the map doesn't name stays without a code, and TextOfUtf8
    // then refuses its word.
    if (!IsAsciiLetter(c)) coding.SetCode(c, static_cast<char>(c));
  }
  // The first entry of a character wins, as in the engine's own maps.
  for (const CharMapEntry& entry : entries) {
    if (!coding.Encode(entry.from)) coding.SetCode(entry.from, static_cast<char>(entry.to));
  }
  // A second pass, because an entry's other case may have its code set by a later entry.
  for (const CharMapEntry& entry : entries) {
    const char code = *coding.Encode(entry.from);
    coding.letter_[Byte(code)] = true;
    coding.cyrillic_[Byte(code)] = entry.from >= kCyrillicFirst && entry.from <= kCyrillicLast;
    const std::optional<char> alt = coding.Encode(entry.alt);
    if (entry.caseFlag != 0 && alt) coding.lower_[Byte(code)] = *alt;
  }
  return coding;
}

std::optional<char> DictionaryCoding::Encode(char16_t unit) const {
  if (codes_[unit] == kNoCode) return std::nullopt;
  return static_cast<char>(codes_[unit]);
}

std::optional<std::string> DictionaryCoding::TextOfUtf8(std::string_view utf8) const {
  std::string text;
  for (const char16_t unit : Utf8ToUtf16(utf8)) {
    const std::optional<char> code = Encode(unit);
    if (!code) return std::nullopt;
    text.push_back(*code);
  }
  return text;
}

std::string DictionaryCoding::LowerText(std::string_view text) const {
  std::string lower(text);
  for (char& c : lower) c = LowerLetter(c);
  return lower;
}

std::optional<std::string> DictionaryCoding::KeyFormOf(std::string_view display) const {
  // Measured with the apostrophes still in; the key can only be shorter.
  if (display.empty() || display.size() > image_format::kMaxWordLength) return std::nullopt;
  std::string key;
  for (const char c : display) {
    if (IsApostrophe(c)) continue;
    if (!IsLetter(c)) return std::nullopt;
    key.push_back(LowerLetter(c));
  }
  // A word of apostrophes alone has no key.
  if (key.empty()) return std::nullopt;
  return key;
}

bool DictionaryCoding::MixesScripts(std::string_view word) const {
  bool latin = false;
  bool cyrillic = false;
  for (const char c : word) {
    if (!IsLetter(c)) continue;
    (cyrillic_[Byte(c)] ? cyrillic : latin) = true;
  }
  return latin && cyrillic;
}

bool IsApostrophe(char c) { return c == '\''; }
