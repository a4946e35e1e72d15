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

// Where the next line goes, and whether a line feed must end the last line first.
struct AppendPoint {
  DWORD offset = 0;
  bool endLastLine = false;
};

// A last line without its line feed (a list made by hand, or cut by a byte) is kept when it decodes
// as an entry; only one that does not (an append cut short part way through a unit or a line) is
// torn, and is cut back to the end of the line before it. A tail longer than any line is no torn
// line: it is ended with a line feed and kept, as is anything of a file that is not in the current
// format.
AppendPoint FindAppendPoint(HANDLE file, DWORD size) {
  if (size <= 2) return {size, false};
  std::uint8_t mark[2] = {};
  DWORD markRead = 0;
  if (!SeekTo(file, 0) || !ReadFile(file, mark, 2, &markRead, nullptr) || markRead != 2 || mark[0] != 0xFF ||
      mark[1] != 0xFE) {
    return {size, false};
  }
  const DWORD start = size - std::min(size - 2, kTornLineWindow);
  const DWORD from = start + (start % 2);  // units start at even offsets
  std::vector<std::uint8_t> tail(size - from);
  DWORD read = 0;
  if (!SeekTo(file, from) || !ReadFile(file, tail.data(), static_cast<DWORD>(tail.size()), &read, nullptr) ||
      read != tail.size()) {
    return {size, false};
  }
  std::optional<std::size_t> lineStart;
  if (from == 2) lineStart = 0;
  for (std::size_t end = tail.size() & ~std::size_t{1}; end >= 2; end -= 2) {
    if (tail[end - 2] == 0x0A && tail[end - 1] == 0) {
      lineStart = end;
      break;
    }
  }
  // A half unit at the very end is no part of any line, as when the list is read.
  const std::size_t whole = tail.size() & ~std::size_t{1};
  const DWORD wholeEnd = from + static_cast<DWORD>(whole);
  if (lineStart == whole) return {wholeEnd, false};
  const std::span<const std::uint8_t> lastLine =
      std::span(tail).subspan(lineStart.value_or(0), whole - lineStart.value_or(0));
  if (!lineStart || DecodesAsEntry(lastLine)) return {wholeEnd, true};
  return {from + static_cast<DWORD>(*lineStart), false};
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
  const AppendPoint point = FindAppendPoint(opened, size);
  if (point.offset != size && !CutAt(opened, point.offset)) return false;
  if (!SeekTo(opened, point.offset)) return false;
  static constexpr std::uint8_t kLineFeed[] = {0x0A, 0x00};
  const bool written = (point.offset > 0 || WriteBytes(opened, EmptyUserList())) &&
                       (!point.endLastLine || WriteBytes(opened, kLineFeed)) && WriteBytes(opened, line) &&
                       FlushFileBuffers(opened);
  if (!written) CutAt(opened, point.offset);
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
