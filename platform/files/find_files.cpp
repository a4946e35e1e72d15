// Searching a folder: FindFirstFileW takes a snapshot of the matching entries in name order, and
// FindNextFileW hands them out one by one.

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/files/host_path.h"
#include "platform/text/utf16.h"

namespace {

// One matching entry as it was when the folder was read; name keeps the host's spelling and case.
struct FoundEntry {
  std::u16string name;
  DWORD attributes;
  std::uint64_t size;
};

// The object behind a search handle. It owns its snapshot, so entries created or deleted on the
// host after FindFirstFileW neither join nor leave a running search.
class FindSearch : public KernelObject {
 public:
  explicit FindSearch(std::vector<FoundEntry> entries) : entries_(std::move(entries)) {}
  // False once every entry has been handed out.
  bool Next(WIN32_FIND_DATAW& data) {
    // next_ stays at the end once it gets there, so further calls keep failing instead of starting
    // over.
    if (next_ == entries_.size()) return false;
    const FoundEntry& entry = entries_[next_++];
    data = {};
    data.dwFileAttributes = entry.attributes;
    // The 64-bit size is split over two fields: 0x100000005 bytes give high 1 and low 5.
    data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.size);
    WideCopyBounded(data.cFileName, MAX_PATH, entry.name);
    return true;
  }

 private:
  std::vector<FoundEntry> entries_;
  std::size_t next_ = 0;
};

// "*" stands for any run of units, "?" for one; everything else matches regardless of case.
bool MatchesPattern(std::u16string_view pattern, std::u16string_view name) {
  std::size_t p = 0, n = 0;
  // starAt is the latest "*" seen and resumeAt the end of the run it currently covers. For "*.txt"
  // on "a.b.txt" the star first covers nothing, then "a"; the "." matches but "t" meets "b", so
  // the run grows to "a." and then "a.b", after which ".txt" fits to the end.
  std::size_t starAt = std::u16string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    // Tested before the literal comparison, since a host name may itself contain "*", and matching
    // that as a plain unit would lose the wildcard.
    if (p < pattern.size() && pattern[p] == u'*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == u'?' || WideToLower(pattern[p]) == WideToLower(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::u16string_view::npos) {
      // Mismatch after a star: let it cover one more unit and retry what follows it. Going back to
      // the latest star is enough, because a longer run for an earlier one could not reach a match
      // that this one misses.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // The whole pattern must be used up, apart from trailing stars, which may cover nothing. "beta"
  // therefore does not match "beta.TXT" as a prefix would.
  return p == pattern.size();
}

// Orders by lower-cased units first. Names that differ only in case, which a case-sensitive host
// allows, fall back to their exact units, so the result does not depend on the order in which
// readdir returns them.
bool NameOrder(const FoundEntry& a, const FoundEntry& b) {
  auto lowerLess = [](char16_t x, char16_t y) { return WideToLower(x) < WideToLower(y); };
  if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), lowerLess))
    return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), lowerLess))
    return false;
  return a.name < b.name;
}

// The entries of hostFolder that match pattern, in name order; nullopt (errno set) when the folder
// cannot be read.
std::optional<std::vector<FoundEntry>> MatchingEntries(const std::string& hostFolder,
                                                       std::u16string_view pattern) {
  DIR* dir = ::opendir(hostFolder.c_str());
  if (!dir) return std::nullopt;
  // "*.*" is the device's old spelling of "every entry", names without a dot included.
  const bool everything = pattern == u"*.*";
  std::vector<FoundEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    std::u16string name = Utf8ToUtf16(hostName);
    if (!everything && !MatchesPattern(pattern, name)) continue;
    struct stat info;
    if (::stat((hostFolder + "/" + hostName).c_str(), &info) != 0) continue;  // gone, or a dangling link
    // The host's st_size for a folder describes its own bookkeeping, so folders are reported with
    // size 0.
    const std::uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
    entries.push_back({std::move(name), AttributesOf(info), size});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), NameOrder);
  return entries;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR fileName, WIN32_FIND_DATAW* findData) {
  if (!fileName || !findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Splits at the last separator of either kind: "\Surfaces\*.txt" gives folder "\Surfaces" and
  // pattern "*.txt". "\*" gives an empty folder, which stands for the device root. Wildcards count
  // only in the last part.
  const std::u16string_view path(fileName);
  const std::size_t separator = path.find_last_of(u"\\/");
  const std::u16string_view folder = separator == std::u16string_view::npos ? u"" : path.substr(0, separator);
  const std::u16string_view pattern = path.substr(separator == std::u16string_view::npos ? 0 : separator + 1);

  const std::optional<std::string> hostFolder = HostPathOf(folder);
  // HostPathOf has already left the reason in GetLastError.
  if (!hostFolder) return INVALID_HANDLE_VALUE;
  std::optional<std::vector<FoundEntry>> entries = MatchingEntries(*hostFolder, pattern);
  if (!entries) {
    // errno still comes from opendir here, so no other host call may be put in between. ENOTDIR
    // arises when the folder part names a file, and counts as a missing path.
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  // Because an empty result stops here, a search object starts with at least one entry and the
  // first Next below cannot fail.
  if (entries->empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<FindSearch>(std::move(*entries));
  // The first entry is taken before the pointer is moved into RegisterKernelObject, after which
  // search is empty.
  search->Next(*findData);
  return RegisterKernelObject(std::move(search));
}

BOOL FindNextFileW(HANDLE findFile, WIN32_FIND_DATAW* findData) {
  const auto search = LookupKernelObjectAs<FindSearch>(findFile);
  if (!search) return FALSE;
  if (!findData) return FailWith(ERROR_INVALID_PARAMETER);
  return search->Next(*findData) ? TRUE : FailWith(ERROR_NO_MORE_FILES);
}

BOOL FindClose(HANDLE findFile) {
  // The lookup by type comes first because CloseHandle also closes other kinds of handle, such as
  // an open file.
  if (!LookupKernelObjectAs<FindSearch>(findFile)) return FALSE;
  return CloseHandle(findFile);
}
