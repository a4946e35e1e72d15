/*
 * Turns the bytes of a user word list into entries and entries back into bytes. Reading picks the
 * format from the first two bytes and from whether the rest parses, widens the bytes to 16-bit
 * units, cuts them into lines and each line into tokens, and puts aside a line that is no entry.
 * Writing produces the current format whatever was read, low byte first. Nothing is kept between
 * calls, and one set of line rules serves both whole lists and the single last line given to
 * DecodesAsEntry.
 */
#include "engine/western/user_word_list.h"

#include <algorithm>
#include <optional>

#include "engine/western/image_format.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr char16_t kLineFeed = 0x000A;

// A carriage return counts as a blank, so "three 3\r" splits into "three" and "3". The line feed
// is absent because lines are already cut at it, and U+0000 stays inside a token, where HoldsNul
// looks for it.
bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\v' || unit == u'\f';
}

std::vector<std::u16string_view> SplitBlanks(std::u16string_view line) {
  std::vector<std::u16string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// A whole token of an optional sign and decimal digits, clamped to the levels a node can hold.
std::optional<int> ParseLevel(std::u16string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == u'-' || token[0] == u'+')) {
    negative = token[0] == u'-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  long long value = 0;
  for (const char16_t unit : token) {
    if (unit < u'0' || unit > u'9') return std::nullopt;
    // The cap keeps a long run of digits from overflowing and lies far above the highest level, so
    // it does not alter the clamped result: "99" gives 7 and "-3" gives 0.
    value = std::min<long long>(value * 10 + (unit - u'0'), 1'000'000);
  }
  return image_format::ClampLevel(negative ? -value : value);
}

// "word" or "word level"; anything else, or a word too long for the dictionaries, is no entry.
std::optional<UserListEntry> ParseLine(std::u16string_view line, int defaultLevel) {
  const std::vector<std::u16string_view> tokens = SplitBlanks(line);
  if (tokens.empty() || tokens.size() > 2) return std::nullopt;
  if (tokens[0].size() > image_format::kMaxWordLength) return std::nullopt;
  // A second token that is no number does not spoil the line: "two x" in the current format is the
  // word "two" at level 2.
  const int level = tokens.size() == 2 ? ParseLevel(tokens[1]).value_or(defaultLevel) : defaultLevel;
  return UserListEntry{std::u16string(tokens[0]), level};
}

void ParseLines(std::u16string_view text, int defaultLevel, UserListContents& contents) {
  while (!text.empty()) {
    // Without a line feed, find returns npos and the minimum makes the line all the remaining
    // text. The minimum below keeps remove_prefix in range, so a last line "dog" leaves the text
    // empty and ends the loop.
    const std::size_t end = std::min(text.find(kLineFeed), text.size());
    const std::u16string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank lines go into neither list, so a rewrite drops them.
    if (SplitBlanks(line).empty()) continue;
    if (std::optional<UserListEntry> entry = ParseLine(line, defaultLevel)) {
      contents.entries.push_back(std::move(*entry));
    } else {
      contents.unreadLines.emplace_back(line);
    }
  }
}

void AppendUnit(std::vector<std::uint8_t>& bytes, char16_t unit) {
  bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
}

}  // namespace

namespace {

UserListContents ParseWide(std::span<const std::uint8_t> bytes) {
  UserListContents contents;
  std::u16string text;
  // Starts behind the mark without checking it, which lets ParseUserList try a damaged one. The
  // bound on i + 1 leaves out an odd last byte.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  ParseLines(text, kDefaultWideLevel, contents);
  return contents;
}

bool HoldsNul(const UserListContents& contents) {
  return std::any_of(contents.entries.begin(), contents.entries.end(), [](const UserListEntry& entry) {
    return entry.word.find(u'\0') != std::u16string::npos;
  });
}

// Converting such bytes would keep only what happened to parse: every line must be an entry.
std::optional<UserListContents> ParseOldNarrow(std::span<const std::uint8_t> bytes) {
  UserListContents contents;
  contents.format = UserListFormat::kOldNarrow;
  const std::u16string text(bytes.begin(), bytes.end());
  ParseLines(text, kDefaultOldLevel, contents);
  // UTF-16 text of letters below U+0100 has a zero in each high byte, so the test for U+0000 keeps
  // such a list from passing as 8-bit words.
  if (text.find(u'\0') != std::u16string::npos || !contents.unreadLines.empty()) return std::nullopt;
  return contents;
}

}  // namespace

// A mark with one of its two bytes changed is a damaged mark when what follows reads as the
// current format's entries, line by line: the words are the user's, whatever became of the mark.
UserListContents ParseUserList(std::span<const std::uint8_t> bytes) {
  const bool markSize = bytes.size() >= 2;
  if (markSize && (bytes[0] | (bytes[1] << 8)) == kByteOrderMark) return ParseWide(bytes);
  if (markSize && (bytes[0] == (kByteOrderMark & 0xFF) || bytes[1] == kByteOrderMark >> 8)) {
    UserListContents wide = ParseWide(bytes);
    if (wide.unreadLines.empty() && !HoldsNul(wide)) {
      wide.damagedMark = true;
      return wide;
    }
  }
  // Input shorter than two bytes skips both tests of the mark, so an empty file comes out here as
  // an old-format list without entries.
  if (std::optional<UserListContents> old = ParseOldNarrow(bytes)) return std::move(*old);
  return {UserListFormat::kUnreadable, {}, {}};
}

bool DecodesAsEntry(std::span<const std::uint8_t> units) {
  if (units.size() % 2 != 0) return false;
  std::u16string line;
  for (std::size_t i = 0; i < units.size(); i += 2) {
    const auto unit = static_cast<char16_t>(units[i] | (units[i + 1] << 8));
    if (unit == 0 || unit == kLineFeed) return false;
    line.push_back(unit);
  }
  return ParseLine(line, kDefaultWideLevel).has_value();
}

std::vector<std::uint8_t> EmptyUserList() {
  std::vector<std::uint8_t> bytes;
  AppendUnit(bytes, kByteOrderMark);
  return bytes;
}

std::u16string EntryText(const UserListEntry& entry) {
  std::u16string text = entry.word + u' ';
  for (const char digit : std::to_string(entry.level)) text.push_back(static_cast<char16_t>(digit));
  return text;
}

std::vector<std::uint8_t> UserListLine(std::u16string_view word, int level) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t unit : EntryText({std::u16string(word), level})) AppendUnit(bytes, unit);
  AppendUnit(bytes, kLineFeed);
  return bytes;
}

std::vector<std::uint8_t> SerializeUserList(std::span<const UserListEntry> entries,
                                            std::span<const std::u16string> carriedLines) {
  std::vector<std::uint8_t> bytes = EmptyUserList();
  for (const UserListEntry& entry : entries) {
    const std::vector<std::uint8_t> line = UserListLine(entry.word, entry.level);
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  // Parsing took the line feed off these lines, so each gets one back; their units are otherwise
  // written unchanged.
  for (const std::u16string& line : carriedLines) {
    for (const char16_t unit : line) AppendUnit(bytes, unit);
    AppendUnit(bytes, kLineFeed);
  }
  return bytes;
}
