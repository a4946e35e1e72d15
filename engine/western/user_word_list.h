#pragma once
// The bytes of "user_dic.txt". The current format is UTF-16LE after the byte-order mark U+FEFF,
// one "word level" line each, ending in U+000A. The old format is 8-bit text without a mark,
// "word level" lines ending in a line feed. Parsing goes line by line: a line that cannot be a
// word entry is kept aside as it stands and the lines after it still count. Bytes without the mark
// that are neither the current format's entries under a damaged mark nor an 8-bit word list (a
// file of something else) are unreadable.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class UserListFormat { kWide, kOldNarrow, kUnreadable };

struct UserListEntry {
  std::u16string word;  // the old format's bytes widened one to a unit
  int level = 0;        // 0..7

  bool operator==(const UserListEntry&) const = default;
};

struct UserListContents {
  UserListFormat format = UserListFormat::kWide;
  std::vector<UserListEntry> entries;       // in file order
  std::vector<std::u16string> unreadLines;  // lines that held something other than a word and a level
  // A current-format list whose mark was damaged: it is read all the same, and rewritten.
  bool damagedMark = false;
};

// The level a line without a readable number gets, by format.
inline constexpr int kDefaultWideLevel = 2;
inline constexpr int kDefaultOldLevel = 4;

UserListContents ParseUserList(std::span<const std::uint8_t> bytes);

// Whether current-format units without the mark (whole units, no line feed) are one word entry.
bool DecodesAsEntry(std::span<const std::uint8_t> units);

// The byte-order mark alone: the contents of a new list.
std::vector<std::uint8_t> EmptyUserList();
// An entry as the text of its line, without the line feed.
std::u16string EntryText(const UserListEntry& entry);
// One line of the current format, without the mark.
std::vector<std::uint8_t> UserListLine(std::u16string_view word, int level);
// A whole list in the current format: the entries, then the carried lines as they stand.
std::vector<std::uint8_t> SerializeUserList(std::span<const UserListEntry> entries,
                                            std::span<const std::u16string> carriedLines = {});
