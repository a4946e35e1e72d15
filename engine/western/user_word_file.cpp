#include "engine/western/user_word_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/western/user_word_list.h"
#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool Missing(const std::u16string& path) {
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool WriteBytes(HANDLE file, std::span<const std::uint8_t> bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// CREATE_NEW: if the file appeared meanwhile it is left alone.
bool CreateEmpty(const std::u16string& path) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = WriteBytes(file, EmptyUserList()) && FlushFileBuffers(file);
  CloseHandle(file);
  return ok;
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::u16string& path) {
  const File stream(_wfopen(path.c_str(), u"rb"));
  if (!stream) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[4096];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0)
    bytes.insert(bytes.end(), buffer, buffer + count);
  if (std::ferror(stream.get())) return std::nullopt;
  return bytes;
}

}  // namespace

UserFileContents ReadOrCreateUserFile(std::u16string_view pathView) {
  const std::u16string path(pathView);
  if (Missing(path)) {
    if (!CreateEmpty(path)) return {UserFileState::kUnreadable, {}};
    return {UserFileState::kCreated, EmptyUserList()};
  }
  std::optional<std::vector<std::uint8_t>> bytes = ReadAll(path);
  if (!bytes) return {UserFileState::kUnreadable, {}};
  return {UserFileState::kRead, std::move(*bytes)};
}

namespace {

// Reserves any line that could be torn: a word of the longest length with a level, in 16-bit units.
constexpr DWORD kTornLineWindow = 2 * 64;

struct HandleCloser {
  void operator()(HANDLE file) const { CloseHandle(file); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

bool SeekTo(HANDLE file, DWORD position) {
  return SetFilePointer(file, static_cast<LONG>(position), nullptr, FILE_BEGIN) == position;
}

bool CutAt(HANDLE file, DWORD position) { return SeekTo(file, position) && SetEndOfFile(file); }

// The end of the last whole line (just after its line feed, or after the mark); the size itself
// when the file ends in one, when no line end is near enough to prove the tail torn, or when the
// file is not in the current format.
DWORD WholeLinesEnd(HANDLE file, DWORD size) {
  if (size <= 2) return size;
  // Only the current format's lines are known well enough to cut: other bytes are left whole.
  std::uint8_t mark[2] = {};
  DWORD markRead = 0;
  if (!SeekTo(file, 0) || !ReadFile(file, mark, 2, &markRead, nullptr) || markRead != 2 || mark[0] != 0xFF ||
      mark[1] != 0xFE) {
    return size;
  }
  const DWORD start = size - std::min(size - 2, kTornLineWindow);
  const DWORD from = start + (start % 2);  // units start at even offsets
  std::vector<std::uint8_t> tail(size - from);
  DWORD read = 0;
  if (!SeekTo(file, from) || !ReadFile(file, tail.data(), static_cast<DWORD>(tail.size()), &read, nullptr) ||
      read != tail.size()) {
    return size;
  }
  for (std::size_t end = tail.size() & ~std::size_t{1}; end >= 2; end -= 2) {
    if (tail[end - 2] == 0x0A && tail[end - 1] == 0)
      return end == tail.size() ? size : from + static_cast<DWORD>(end);
  }
  return from == 2 ? 2 : size;
}

}  // namespace

bool AppendToUserFile(std::u16string_view pathView, std::span<const std::uint8_t> line) {
  const std::u16string path(pathView);
  // OPEN_ALWAYS creates a missing file and never truncates one that exists.
  const HANDLE opened =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  const Handle file(opened);
  const DWORD size = GetFileSize(opened, nullptr);
  if (size == INVALID_FILE_SIZE) return false;
  const DWORD start = WholeLinesEnd(opened, size);
  if (start != size && !CutAt(opened, start)) return false;
  if (!SeekTo(opened, start)) return false;
  const bool written = (start > 0 || WriteBytes(opened, EmptyUserList())) && WriteBytes(opened, line) &&
                       FlushFileBuffers(opened);
  if (!written) CutAt(opened, start);
  return written;
}

void RemoveStaleTemporaries(std::u16string_view pathView) {
  const std::size_t slash = pathView.rfind(u'\\');
  const std::u16string folder(pathView.substr(0, slash == std::u16string_view::npos ? 0 : slash));
  const std::u16string prefix =
      u"." + std::u16string(pathView.substr(slash == std::u16string_view::npos ? 0 : slash + 1)) + u".new-";
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + u"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::u16string> stale;
  do {
    const std::u16string_view name(found.cFileName);
    if (name.starts_with(prefix)) stale.push_back(folder + u"\\" + std::u16string(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::u16string& file : stale) DeleteFileW(file.c_str());
}

bool ReplaceUserFile(std::u16string_view pathView, std::span<const std::uint8_t> contents) {
  const std::u16string path(pathView);
  return ReplaceFileContents(path.c_str(), contents.data(), contents.size());
}
