/*
 * Splits text into lines and tokens and converts single tokens to characters, numbers and pairs.
 * SplitTextLines does the first step; the token functions then work on one token at a time and
 * return nullopt for what they cannot read, leaving the caller to word the message and LineError
 * to add its place. Results that are string views point into the text passed in, which must
 * outlive them.
 */
#include "tools/text_lines/text_lines.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/text/utf16.h"

namespace {
// Counting '\r' as blank makes "\r\n" files split into the same tokens as "\n" files.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::optional<std::uint32_t> ParseDigits(std::string_view digits, int base) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars stops at the first character that is no digit, so the end is compared to refuse
  // "12a". A value beyond 32 bits comes back as an error.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}
}  // namespace

std::vector<std::string_view> PlainLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A newline at the very end adds no empty line, but one in the middle does: "a\n\nb" gives
    // three lines.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

std::vector<TextLine> SplitTextLines(std::string_view text) {
  std::vector<TextLine> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are dropped, so the numbers match the file.
    ++number;
    TextLine parsed{number, {}};
    std::size_t i = 0;
    while (i < line.size()) {
      if (IsBlank(line[i])) {
        ++i;
        continue;
      }
      // Reached just at the start of a token, so "a#b" remains one token.
      if (line[i] == '#') break;
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      parsed.tokens.emplace_back(line.substr(start, i - start));
    }
    if (!parsed.tokens.empty()) lines.push_back(std::move(parsed));
  }
  return lines;
}

std::optional<char16_t> ParseCharToken(std::string_view token) {
  if (token.size() > 2 && (token.substr(0, 2) == "U+" || token.substr(0, 2) == "u+")) {
    const std::optional<std::uint32_t> value = ParseDigits(token.substr(2), 16);
    if (!value || *value > 0xFFFF) return std::nullopt;
    return static_cast<char16_t>(*value);
  }
  const std::u16string units = Utf8ToUtf16(token);
  // A character beyond the Basic Multilingual Plane takes two units and is refused. U+FFFD stands
  // for undecodable input, so it is accepted just in its U+ form.
  if (units.size() != 1 || units[0] == u'\uFFFD') return std::nullopt;
  return units[0];
}

std::string FormatCharToken(char16_t c) {
  const bool syntax = c == u'#' || c == u'=' || c == u',';
  const bool printable =
      (c > 0x20 && c < 0x7F) || (c >= 0xA1 && (c < 0xD800 || c > 0xDFFF) && c != 0xAD && c != 0xFFFD);
  if (printable && !syntax) return Utf16ToUtf8(std::u16string(1, c));
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// A leading zero does not mean octal: "010" is ten.
std::optional<std::uint32_t> ParseNumberToken(std::string_view token) {
  if (token.size() > 2 && (token.substr(0, 2) == "0x" || token.substr(0, 2) == "0X")) {
    return ParseDigits(token.substr(2), 16);
  }
  return ParseDigits(token, 10);
}

std::optional<KeyValue> SplitKeyValue(std::string_view token) {
  const std::size_t equals = token.find('=');
  // An empty key is refused but an empty value is not, and "face0==" gives the value "=".
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return KeyValue{token.substr(0, equals), token.substr(equals + 1)};
}

std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view value) {
  if (value.empty()) return std::nullopt;
  // So "," gives "," twice, and ",,a" gives "," and "a".
  const std::size_t comma = value.find(',', 1);  // a value may itself be ","
  if (comma == std::string_view::npos) return std::pair(value, value);
  return std::pair(value.substr(0, comma), value.substr(comma + 1));
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  // Binary mode leaves line ends as they are; the splitters deal with '\r'. An empty file gives an
  // empty string, not nullopt.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string LineError(const std::string& source, int line, std::string_view message) {
  std::ostringstream out;
  out << source << ':' << line << ": " << message;
  return out.str();
}
