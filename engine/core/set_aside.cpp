#include "engine/core/set_aside.h"

#include <algorithm>
#include <vector>

#include "platform/base/kernel_objects.h"
#include "platform/files/files.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {

// The newest damaged copies of a file that stay on the device; older ones go as new ones come, so
// a file damaged again and again neither fills the disk nor runs out of names.
constexpr std::size_t kKeptCopies = 10;

std::u16string FolderOf(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'\\');
  return std::u16string(path.substr(0, slash == std::u16string_view::npos ? 0 : slash));
}

std::u16string NameOf(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'\\');
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// The numbers n of the "<name>.damaged-<n>" copies beside the file, in ascending order.
std::vector<long long> CopyNumbers(const std::u16string& path) {
  const std::u16string prefix = NameOf(path) + u".damaged-";
  std::vector<long long> numbers;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((FolderOf(path) + u"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return numbers;
  do {
    const std::u16string_view name(found.cFileName);
    if (!name.starts_with(prefix) || name.size() > prefix.size() + 9) continue;
    if (const auto number = ParseUnsignedDecimal(name.substr(prefix.size()), 999'999'999))
      numbers.push_back(static_cast<long long>(*number));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::u16string CopyName(const std::u16string& path, long long number) {
  return path + u".damaged-" + WideFromInt(number);
}

}  // namespace

std::optional<std::u16string> SetDamagedFileAside(std::u16string_view pathView, std::u16string_view why) {
  const std::u16string path(pathView);
  std::vector<long long> numbers;
  std::u16string aside;
  bool moved = false;
  // Another process setting its own copy aside may take the same name first.
  for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
    numbers = CopyNumbers(path);
    aside = CopyName(path, numbers.empty() ? 1 : numbers.back() + 1);
    moved = MoveFileW(path.c_str(), aside.c_str());
    if (!moved && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  if (!moved) {
    const std::u16string trace = path + u": " + std::u16string(why) + u"; could not be set aside (error " +
                                 WideFromInt(GetLastError()) + u")";
    OutputDebugStringW(trace.c_str());
    return std::nullopt;
  }
  const std::u16string trace = path + u": " + std::u16string(why) + u"; kept as " + aside;
  OutputDebugStringW(trace.c_str());
  for (std::size_t i = 0; i + kKeptCopies <= numbers.size(); ++i)
    DeleteFileW(CopyName(path, numbers[i]).c_str());
  return aside;
}
