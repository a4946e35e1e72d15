#include "engine/western/user_word_file.h"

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

// CREATE_NEW: if the file appeared meanwhile it is left alone.
bool CreateEmpty(const std::u16string& path) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::vector<std::uint8_t> mark = EmptyUserList();
  DWORD written = 0;
  const bool ok = WriteFile(file, mark.data(), static_cast<DWORD>(mark.size()), &written, nullptr) &&
                  written == mark.size() && FlushFileBuffers(file);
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

bool WriteAll(std::FILE* stream, std::span<const std::uint8_t> bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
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

bool AppendToUserFile(std::u16string_view pathView, std::span<const std::uint8_t> line) {
  const std::u16string path(pathView);
  // Append mode creates a missing file and never truncates one that exists.
  const File stream(_wfopen(path.c_str(), u"ab"));
  if (!stream || std::fseek(stream.get(), 0, SEEK_END) != 0) return false;
  const long position = std::ftell(stream.get());
  if (position < 0) return false;
  if (position == 0 && !WriteAll(stream.get(), EmptyUserList())) return false;
  return WriteAll(stream.get(), line) && std::fflush(stream.get()) == 0;
}

bool ReplaceUserFile(std::u16string_view pathView, std::span<const std::uint8_t> contents) {
  const std::u16string path(pathView);
  return ReplaceFileContents(path.c_str(), contents.data(), contents.size());
}
