#include "engine/chinese/dictionary_files.h"

#include <array>
#include <list>
#include <string>
#include <vector>

#include "engine/chinese/chs_format.h"
#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"

namespace {

// Openers of the same identity share an entry only when they name the same file: two install
// trees each holding a "chinese" folder must not read each other's dictionary.
std::list<DictionaryFile>& OpenFiles() {
  static std::list<DictionaryFile> files;
  return files;
}

}  // namespace

void MakeDictionaryFileTable() { OpenFiles(); }

namespace {

bool SamePath(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

HANDLE OpenExisting(const std::u16string& path) {
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Only a file that is not there is created, and never over another one: an existing user file that
// fails to open (locked, unreadable) keeps the user's words.
bool CreateEmptyUserDictionary(const std::u16string& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<std::uint8_t> bytes(chs::kNewUserFileSize, 0);
  bytes[0] = chs::kUserHeaderSize;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

HANDLE OpenOrCreate(const std::u16string& path, bool user) {
  HANDLE file = OpenExisting(path);
  if (file != INVALID_HANDLE_VALUE || !user) return file;
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) return INVALID_HANDLE_VALUE;
  if (!CreateEmptyUserDictionary(path)) return INVALID_HANDLE_VALUE;
  return OpenExisting(path);
}

}  // namespace

DictionaryIdentity ClassifyDictionaryPath(std::u16string_view path) {
  static constexpr std::array<std::pair<std::u16string_view, DictionaryIdentity>, 4> kEndings = {{
      {u"chinese\\chs.img", DictionaryIdentity::kSimplifiedSystem},
      {u"cht\\chs.img", DictionaryIdentity::kTraditionalSystem},
      {u"chinese\\chs_user_dic.bin", DictionaryIdentity::kSimplifiedUser},
      {u"cht\\chs_user_dic.bin", DictionaryIdentity::kTraditionalUser},
  }};
  for (const auto& [ending, identity] : kEndings) {
    if (path.find(ending) != std::u16string_view::npos) return identity;
  }
  return DictionaryIdentity::kNone;
}

void ReportDictionaryOpenFailure() {
  MessageBoxW(nullptr, u"Failed to open dictionary file", nullptr, MB_OK);
}

bool IsUserDictionary(DictionaryIdentity identity) {
  return identity == DictionaryIdentity::kSimplifiedUser || identity == DictionaryIdentity::kTraditionalUser;
}

DictionaryFile* OpenDictionaryFile(std::u16string_view pathView) {
  const DictionaryIdentity identity = ClassifyDictionaryPath(pathView);
  if (identity == DictionaryIdentity::kNone) return nullptr;
  for (DictionaryFile& open : OpenFiles()) {
    if (open.identity == identity && SamePath(open.path, pathView)) {
      ++open.openCount;
      return &open;
    }
  }
  const std::u16string path(pathView);
  const bool user = IsUserDictionary(identity);
  const HANDLE file = OpenOrCreate(path, user);
  if (file == INVALID_HANDLE_VALUE) {
    ReportDictionaryOpenFailure();
    return nullptr;
  }
  DWORD size = 0;
  void* view = MapWholeFile(file, &size);
  if (!view) {
    CloseHandle(file);
    const std::u16string trace = u"dictionary file not mapped: " + path;
    OutputDebugStringW(trace.c_str());
    return nullptr;
  }
  if (!user) CloseHandle(file);
  DictionaryFile& entry = OpenFiles().emplace_back();
  entry.identity = identity;
  entry.path = path;
  entry.openCount = 1;
  entry.bytes = DictionaryBytes(static_cast<std::uint8_t*>(view), size);
  entry.file = user ? file : nullptr;
  return &entry;
}

void CloseDictionaryFile(DictionaryFile*& file) {
  if (!file) return;
  DictionaryFile* closing = file;
  file = nullptr;
  if (--closing->openCount > 0) return;
  UnmapViewOfFile(closing->bytes.Base());
  if (closing->file) CloseHandle(closing->file);
  OpenFiles().remove_if([closing](const DictionaryFile& entry) { return &entry == closing; });
}
