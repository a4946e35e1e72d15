#include "setup/skin_files.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/utf16.h"

namespace {

struct FolderEntry {
  std::u16string path;
  std::u16string name;
  bool isFolder;
};

// The folder's entries as they are before any is renamed or deleted; none for a missing folder.
std::vector<FolderEntry> ListFolder(std::u16string_view folder) {
  const std::u16string base(folder);
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((base + u"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const std::u16string name(found.cFileName);
    // Any attribute beside the folder bit (hidden, read-only) still makes a folder.
    entries.push_back({base + u"\\" + name, name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

bool HasSuffix(std::u16string_view name, std::u16string_view suffix) {
  return name.size() > suffix.size() && name.ends_with(suffix);
}

bool IsFolder(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Renames a shipped file to its final name. A file left there by an earlier installation gives
// way to the one just shipped.
void RenameShippedFile(const std::u16string& from, const std::u16string& to) {
  if (MoveFileW(from.c_str(), to.c_str())) return;
  if (GetLastError() == ERROR_ALREADY_EXISTS && !IsFolder(to) && DeleteFileW(to.c_str()) &&
      MoveFileW(from.c_str(), to.c_str())) {
    return;
  }
  throw std::runtime_error("MoveFile " + Utf16ToUtf8(from) + " -> " + Utf16ToUtf8(to));
}

void DeleteShippedFile(const std::u16string& path) {
  if (!DeleteFileW(path.c_str())) throw std::runtime_error("DeleteFile " + Utf16ToUtf8(path));
}

void KeepResolution(std::u16string_view folder, std::u16string_view kept, std::u16string_view dropped) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (entry.isFolder) {
      KeepResolution(entry.path, kept, dropped);
    } else if (HasSuffix(entry.name, dropped)) {
      DeleteShippedFile(entry.path);
    } else if (HasSuffix(entry.name, kept)) {
      RenameShippedFile(entry.path, entry.path.substr(0, entry.path.size() - kept.size()));
    }
  }
}

}  // namespace

void StripSizeSuffix(std::u16string_view folder, std::u16string_view suffix) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (!entry.isFolder && HasSuffix(entry.name, suffix))
      RenameShippedFile(entry.path, entry.path.substr(0, entry.path.size() - suffix.size()));
  }
}

void KeepVgaResources(std::u16string_view folder) { KeepResolution(folder, u".vga", u".qvga"); }

void KeepQvgaResources(std::u16string_view folder) { KeepResolution(folder, u".qvga", u".vga"); }

void DeleteFolderTree(std::u16string_view folder) {
  for (const FolderEntry& entry : ListFolder(folder)) {
    if (entry.isFolder) {
      DeleteFolderTree(entry.path);
    } else {
      DeleteFileW(entry.path.c_str());  // what cannot go stays, with the folders around it
    }
  }
  RemoveDirectoryW(std::u16string(folder).c_str());
}
