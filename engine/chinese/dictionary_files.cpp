#include "engine/chinese/dictionary_files.h"

#include <array>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/dictionary_write_lock.h"
#include "engine/core/set_aside.h"
#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/paths/device_path.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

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

std::vector<std::uint8_t> NewUserDictionary() {
  std::vector<std::uint8_t> bytes(chs::kNewUserFileSize, 0);
  bytes[0] = chs::kUserHeaderSize;
  return bytes;
}

bool WriteNewUserDictionary(HANDLE file) {
  const std::vector<std::uint8_t> bytes = NewUserDictionary();
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Only a file that is not there is created, and never over another one: an existing user file that
// fails to open (locked, unreadable) keeps the user's words.
bool CreateEmptyUserDictionary(const std::u16string& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = WriteNewUserDictionary(file);
  CloseHandle(file);
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

// A user dictionary is made, or an empty one filled, under the write lock: another process may be
// making the same file at this moment, and the one that comes second opens what the first made
// rather than failing, or writing its new file over words added meanwhile.
HANDLE OpenOrCreate(const std::u16string& path, bool user) {
  HANDLE file = OpenExisting(path);
  if (file != INVALID_HANDLE_VALUE || !user) return file;
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return INVALID_HANDLE_VALUE;
  const DictionaryWriteLock lock;
  if (!lock.Held()) return INVALID_HANDLE_VALUE;
  file = OpenExisting(path);
  if (file != INVALID_HANDLE_VALUE) return file;
  if (!CreateEmptyUserDictionary(path) && GetLastError() != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
  return OpenExisting(path);
}

// A file cut to nothing (a crash while it was made) holds no words: it is made new in place.
bool InitialiseIfEmpty(HANDLE file) {
  if (GetFileSize(file, nullptr) != 0) return true;
  const DictionaryWriteLock lock;
  return lock.Held() && (GetFileSize(file, nullptr) != 0 || WriteNewUserDictionary(file));
}

// A file too short for the header, or whose root is no root, can't be read as a user dictionary at
// all; anything less is read as far as its links hold.
bool HoldsUserDictionary(const DictionaryBytes& bytes) {
  return bytes.Size() >= chs::kUserHeaderSize && bytes.U16(chs::kUserRoot).value_or(1) == 0;
}

// An opened file that could not be mapped has no view and no handle, but was opened: only a file
// that could not be opened is reported with a message.
struct MappedFile {
  bool opened = false;
  HANDLE file = INVALID_HANDLE_VALUE;
  DictionaryBytes bytes;
};

MappedFile OpenedWithoutView() {
  MappedFile mapped;
  mapped.opened = true;
  return mapped;
}

MappedFile OpenAndMap(const std::u16string& path, bool user) {
  const HANDLE file = OpenOrCreate(path, user);
  if (file == INVALID_HANDLE_VALUE) return {};
  DWORD size = 0;
  void* view = user && !InitialiseIfEmpty(file) ? nullptr : MapWholeFile(file, &size);
  if (!view) {
    CloseHandle(file);
    const std::u16string trace = u"dictionary file not mapped: " + path;
    OutputDebugStringW(trace.c_str());
    return OpenedWithoutView();
  }
  return {true, file, DictionaryBytes(static_cast<std::uint8_t*>(view), size)};
}

void Unmap(MappedFile& mapped) {
  UnmapViewOfFile(mapped.bytes.Base());
  CloseHandle(mapped.file);
  mapped = {};
}

// Opens a user dictionary; one that holds none is set aside and a new one started in its place.
MappedFile OpenUserDictionary(const std::u16string& path) {
  MappedFile mapped = OpenAndMap(path, true);
  if (!mapped.bytes.Base() || HoldsUserDictionary(mapped.bytes)) return mapped;
  Unmap(mapped);
  if (!SetDamagedFileAside(path, u"not a user dictionary")) return OpenedWithoutView();
  return OpenAndMap(path, true);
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

void ReportDictionaryOpenFailure(std::u16string_view path, std::u16string_view why) {
  // The keyboard asks for a surface's engine again and again; one message a run says it all.
  static std::set<std::string> reported;
  if (!reported.emplace(DeviceToHostPath(path).value_or(Utf16ToUtf8(path))).second) return;
  const std::u16string trace = std::u16string(path) + u": " + std::u16string(why);
  OutputDebugStringW(trace.c_str());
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
  MappedFile mapped = user ? OpenUserDictionary(path) : OpenAndMap(path, false);
  if (!mapped.opened) ReportDictionaryOpenFailure(path, u"cannot be opened");
  if (!mapped.bytes.Base()) return nullptr;
  if (!user) CloseHandle(mapped.file);
  DictionaryFile& entry = OpenFiles().emplace_back();
  entry.identity = identity;
  entry.path = path;
  entry.openCount = 1;
  entry.bytes = mapped.bytes;
  entry.file = user ? mapped.file : nullptr;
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

bool MapUserDictionaryAt(DictionaryFile& file, std::size_t size) {
  if (!file.file) return false;
  const HANDLE mapping =
      CreateFileMappingW(file.file, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), nullptr);
  if (!mapping) return false;
  void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size);
  CloseHandle(mapping);
  if (!view) return false;
  UnmapViewOfFile(file.bytes.Base());
  file.bytes = DictionaryBytes(static_cast<std::uint8_t*>(view), size);
  return true;
}

bool MapGrownUserDictionary(DictionaryFile& file) {
  if (!file.file || !file.bytes.Base()) return false;
  const DWORD size = GetFileSize(file.file, nullptr);
  if (size == INVALID_FILE_SIZE) return false;
  return size <= file.bytes.Size() || MapUserDictionaryAt(file, size);
}
