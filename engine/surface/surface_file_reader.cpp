/*
 * Finds and reads a surface folder's description. ReadFolderDescription tries the primary path and
 * then the one named after the folder, each through ReadSurfaceFile, which gathers the bytes,
 * parses them and traces a refusal. IsSurfaceFolder checks the same two paths by attributes alone,
 * so a folder can pass it and still fail to load.
 */
#include "engine/surface/surface_file_reader.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/surface/surface_paths.h"
#include "platform/files/files.h"
#include "platform/paths/device_path.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {
bool IsFile(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The keyboard loads its surfaces again at every window; one trace a run says it all.
void TraceRefusal(const std::u16string& path, const std::u16string& why) {
  static std::set<std::string> traced;
  // The key is the host path when the device path converts to one, else the path itself. A later
  // refusal of the same file for another reason stays silent too.
  if (!traced.insert(DeviceToHostPath(path).value_or(Utf16ToUtf8(path))).second) return;
  const std::u16string trace = u"surface description refused, " + why + u": " + path;
  OutputDebugStringW(trace.c_str());
}
}  // namespace

std::optional<SurfaceFile> ReadSurfaceFile(const std::u16string& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // A file that cannot be opened is not traced: that is ordinary while the two possible paths are
  // tried in turn.
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<std::uint8_t> bytes(kMaxSurfaceFileBytes);
  std::size_t filled = 0;
  DWORD read = 0;
  // A read may give fewer bytes than asked for, so reading goes on until the buffer is full, a
  // read fails or the file ends with a read of 0 bytes.
  while (filled < bytes.size() &&
         ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &read, nullptr) &&
         read > 0) {
    filled += read;
  }
  CloseHandle(file);
  bytes.resize(filled);
  std::u16string refusal;
  std::optional<SurfaceFile> parsed = ParseSurfaceFile(bytes, &refusal);
  if (!parsed) TraceRefusal(path, refusal);
  return parsed;
}

std::optional<SurfaceFile> ReadFolderDescription(const std::u16string& folder) {
  // A primary file that opens but is refused leads on to the second path, just as a missing one
  // does.
  if (std::optional<SurfaceFile> file = ReadSurfaceFile(PrimaryDescriptionPath(folder))) return file;
  const std::optional<std::u16string> named = FolderNamedDescriptionPath(folder);
  if (!named) return std::nullopt;
  return ReadSurfaceFile(*named);
}

bool IsSurfaceFolder(const std::u16string& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without its own test a missing path would pass
  // for a directory.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  if (IsFile(PrimaryDescriptionPath(folder))) return true;
  const std::optional<std::u16string> named = FolderNamedDescriptionPath(folder);
  return named && IsFile(*named);
}
