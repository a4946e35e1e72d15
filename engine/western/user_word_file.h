#pragma once
// "user_dic.txt" on disk. The user's words are never put at risk: a list that exists is never
// truncated or recreated (only a missing one is created), appends only add at the end, and a
// rewrite replaces the whole file atomically or leaves the old one as it was.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

enum class UserFileState { kRead, kCreated, kUnreadable };

struct UserFileContents {
  UserFileState state = UserFileState::kUnreadable;
  std::vector<std::uint8_t> bytes;
};

// Reads the whole list; a list that does not exist is created holding only the byte-order mark.
UserFileContents ReadOrCreateUserFile(std::u16string_view path);

// Adds a line at the end, writing the byte-order mark first into an empty or new file; flushed. A
// line torn at the end of the file (a write cut short earlier) is cut off first, and a write that
// fails part way is cut back, so the next line never joins a torn one.
bool AppendToUserFile(std::u16string_view path, std::span<const std::uint8_t> line);

// Removes the temporary files that rewrites cut short (killed, a full disk) left beside the list.
// Only safe while no rewrite can be running, under the list's write lock.
void RemoveStaleTemporaries(std::u16string_view path);

bool ReplaceUserFile(std::u16string_view path, std::span<const std::uint8_t> contents);
