// LoadLibraryW, GetProcAddress and FreeLibrary over the dynamic linker. Each LoadLibraryW holds
// one dlopen() reference, released by one FreeLibrary.

#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/files/host_path.h"
#include "platform/modules/loaded_modules.h"
#include "platform/modules/modules.h"
#include "platform/text/utf16.h"

namespace {

struct LoadedLibrary {
  void* dlHandle;
  unsigned loads;
};

struct LibraryTable {
  std::mutex mutex;
  std::map<HMODULE, LoadedLibrary> libraries;
};

LibraryTable& Libraries() {
  static LibraryTable* table = new LibraryTable;  // libraries may be freed by other statics at exit
  return *table;
}

HMODULE FailLoad(DWORD error) {
  SetLastError(error);
  return nullptr;
}

FARPROC FailLookup(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR fileName) {
  const std::optional<std::string> hostPath = HostPathOf(fileName);
  if (!hostPath) return nullptr;
  struct stat info;
  if (::stat(hostPath->c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return FailLoad(ERROR_MOD_NOT_FOUND);
  void* dlHandle = ::dlopen(hostPath->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dlHandle) return FailLoad(ERROR_BAD_EXE_FORMAT);
  const std::optional<HMODULE> module = HandleOfLinkerObject(dlHandle);
  if (!module) {
    ::dlclose(dlHandle);
    return FailLoad(ERROR_BAD_EXE_FORMAT);
  }
  LibraryTable& table = Libraries();
  std::lock_guard lock(table.mutex);
  auto [entry, first] = table.libraries.try_emplace(*module, LoadedLibrary{dlHandle, 0});
  ++entry->second.loads;  // a second dlopen() returned the same handle and holds one more reference
  return *module;
}

BOOL FreeLibrary(HMODULE module) {
  void* dlHandle = nullptr;
  {
    LibraryTable& table = Libraries();
    std::lock_guard lock(table.mutex);
    auto found = table.libraries.find(module);
    if (found == table.libraries.end()) return FailWith(ERROR_MOD_NOT_FOUND);
    dlHandle = found->second.dlHandle;
    if (--found->second.loads == 0) table.libraries.erase(found);
  }
  return ::dlclose(dlHandle) == 0 ? TRUE : FailWith(ERROR_MOD_NOT_FOUND);
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
  const std::optional<LoadedModule> loaded = FindLoadedModule(module);
  if (!loaded) return FailLookup(ERROR_MOD_NOT_FOUND);
  if (!procName) return FailLookup(ERROR_PROC_NOT_FOUND);
  // A reference of our own while looking, so that the module cannot go away meanwhile.
  void* dlHandle = ::dlopen(loaded->isProgram ? nullptr : loaded->hostPath.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!dlHandle) return FailLookup(ERROR_MOD_NOT_FOUND);
  void* symbol = ::dlsym(dlHandle, procName);
  // dlsym() also finds what the module's dependencies export; the device looks at the module only.
  Dl_info owner;
  const bool own =
      symbol && ::dladdr(symbol, &owner) && owner.dli_fbase == static_cast<void*>(loaded->handle);
  ::dlclose(dlHandle);
  return own ? reinterpret_cast<FARPROC>(symbol) : FailLookup(ERROR_PROC_NOT_FOUND);
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName) {
  if (!procName) return GetProcAddress(module, nullptr);
  return GetProcAddress(module, Utf16ToUtf8(procName).c_str());
}
