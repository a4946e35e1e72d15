/*
 * Builds the path of a file in a loaded module's folder. GetModuleRelativePath asks the system for
 * the module's path, and PathBesideModule replaces the file name at its end. The output is cleared
 * first, so a failure leaves it empty.
 */
#include "ime/core/config/module_path.h"

#include <algorithm>
#include <array>

#include "platform/modules/modules.h"

std::optional<std::u16string> PathBesideModule(std::u16string_view modulePath, std::u16string_view fileName,
                                               std::size_t capacity) {
  const std::size_t separator = modulePath.find_last_of(u"\\/");
  if (separator == std::u16string_view::npos) return std::nullopt;
  std::u16string path(modulePath.substr(0, separator + 1));
  path += fileName;
  // Equality fails too, as the terminator needs a unit: 259 units fit a capacity of 260, 260 do
  // not.
  if (path.size() >= capacity) return std::nullopt;
  return path;
}

bool GetModuleRelativePath(LPCWSTR moduleName, LPCWSTR fileName, std::span<char16_t> out) {
  std::fill(out.begin(), out.end(), u'\0');
  if (!fileName) return false;
  const HMODULE module = GetModuleHandleW(moduleName);
  if (!module) return false;
  // Room beyond MAX_PATH tells a path that was cut from one that just fits.
  std::array<char16_t, 2 * MAX_PATH> modulePath{};
  const DWORD length = GetModuleFileNameW(module, modulePath.data(), static_cast<DWORD>(modulePath.size()));
  if (length == 0 || length >= modulePath.size() - 1) return false;
  const std::optional<std::u16string> path = PathBesideModule(
      std::u16string_view(modulePath.data(), length), fileName, std::min<std::size_t>(out.size(), MAX_PATH));
  if (!path) return false;
  // Copies no terminator; the zero fill above supplies it.
  std::copy(path->begin(), path->end(), out.begin());
  return true;
}
