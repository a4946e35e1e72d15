// GetModuleHandleW and GetModuleFileNameW: finding loaded modules by name and naming them.

#include <stdlib.h>

#include <memory>
#include <string>

#include "platform/files/host_path.h"
#include "platform/modules/loaded_modules.h"
#include "platform/modules/modules.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"

namespace {

// realpath() allocates its result with malloc(), hence free() as the deleter. A path that cannot
// be resolved comes back unchanged and is then compared as spelled.
std::string CanonicalPath(const std::string& path) {
  std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
  return resolved ? std::string(resolved.get()) : path;
}

// Without a slash, npos + 1 wraps to 0 and the whole string is the name.
std::u16string FileNameOf(const std::string& hostPath) {
  return Utf8ToUtf16(hostPath.substr(hostPath.find_last_of('/') + 1));
}

// The device path of a host file inside the device root, also when either is reached through a
// symbolic link; else the host path.
std::u16string DevicePathOfHostFile(const std::string& hostPath) {
  if (std::optional<std::u16string> device = HostToDevicePath(hostPath)) return *device;
  const std::string root = DeviceRoot();
  const std::string canonicalRoot = CanonicalPath(root);
  const std::string canonicalPath = CanonicalPath(hostPath);
  if (canonicalPath.compare(0, canonicalRoot.size(), canonicalRoot) == 0) {
    // Swaps the resolved root for the configured one. With root /data/dev linking to /mnt/dev, the
    // file /mnt/dev/Windows/a.dll is looked up as /data/dev/Windows/a.dll.
    if (auto device = HostToDevicePath(root + canonicalPath.substr(canonicalRoot.size()))) return *device;
  }
  return Utf8ToUtf16(hostPath);
}

HMODULE NotLoaded() {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  const std::vector<LoadedModule> modules = LoadedModules();
  if (modules.empty()) return NotLoaded();
  if (!moduleName) return modules.front().handle;

  const std::u16string_view name(moduleName);
  // A name without separators is compared with file names only, and the first match in the
  // linker's order wins.
  if (name.find_first_of(u"\\/") == std::u16string_view::npos) {
    for (const LoadedModule& module : modules) {
      if (WideEqualsIgnoreCase(FileNameOf(module.hostPath), name)) return module.handle;
    }
    return NotLoaded();
  }
  const std::optional<std::string> hostPath = HostPathOf(name);
  // Whatever error the path conversion set is replaced by ERROR_MOD_NOT_FOUND.
  if (!hostPath) return NotLoaded();
  const std::string wanted = CanonicalPath(*hostPath);
  for (const LoadedModule& module : modules) {
    // Both sides are resolved, so a module loaded through a symbolic link is still found.
    if (CanonicalPath(module.hostPath) == wanted) return module.handle;
  }
  return NotLoaded();
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (!fileName && size > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::optional<LoadedModule> loaded = FindLoadedModule(module);
  if (!loaded) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const std::u16string path = DevicePathOfHostFile(loaded->hostPath);
  // Checked after the lookup, so a bad handle reports ERROR_MOD_NOT_FOUND even when the size is 0.
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::size_t written = WideCopyBounded(fileName, size, path);
  // The count leaves out the terminator: a size of 9 holds at most 8 units of the path.
  if (written < path.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<DWORD>(written);
}
