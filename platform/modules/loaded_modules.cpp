/*
 * Lists the modules mapped in this process by walking the dynamic linker's own list, and answers
 * handle lookups from that list. Nothing is cached: each lookup walks again, so a result describes
 * only the moment of the call.
 */
#include "platform/modules/loaded_modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

namespace {

// The lowest address of the module's loaded segments, rounded down to a page: where the linker
// mapped it.
HMODULE HandleOf(const dl_phdr_info& info) {
  ElfW(Addr) lowest = UINTPTR_MAX;
  for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
    if (info.dlpi_phdr[i].p_type == PT_LOAD && info.dlpi_phdr[i].p_vaddr < lowest)
      lowest = info.dlpi_phdr[i].p_vaddr;
  }
  if (lowest == UINTPTR_MAX) lowest = 0;
  const auto page = static_cast<ElfW(Addr)>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, a lowest address of 0x1234 gives the load bias plus 0x1000.
  return reinterpret_cast<HMODULE>(info.dlpi_addr + lowest - lowest % page);
}

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink() writes no terminator, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

struct Listing {
  std::vector<LoadedModule> modules;
  // Runs parallel to modules: the same index means the same module.
  std::vector<ElfW(Addr)> biases;  // dlpi_addr of each, to match linker objects
};

Listing ListModules() {
  Listing listing;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& list = *static_cast<Listing*>(data);
        const bool program = list.modules.empty();  // the linker lists the program first
        list.modules.push_back(
            {HandleOf(*info), program ? ProgramPath() : std::string(info->dlpi_name), program});
        list.biases.push_back(info->dlpi_addr);
        // Zero tells the linker to go on with the next module.
        return 0;
      },
      &listing);
  return listing;
}

}  // namespace

std::vector<LoadedModule> LoadedModules() { return ListModules().modules; }

std::optional<LoadedModule> FindLoadedModule(HMODULE handle) {
  const std::vector<LoadedModule> modules = LoadedModules();
  if (modules.empty()) return std::nullopt;
  if (!handle) return modules.front();
  for (const LoadedModule& module : modules) {
    if (module.handle == handle) return module;
  }
  return std::nullopt;
}

std::optional<HMODULE> HandleOfLinkerObject(void* dlHandle) {
  link_map* map = nullptr;
  if (::dlinfo(dlHandle, RTLD_DI_LINKMAP, &map) != 0 || !map) return std::nullopt;
  const Listing listing = ListModules();
  // Index 0, the program, is skipped. Bias and name must both match, since a bias alone need not
  // be unique.
  for (std::size_t i = 1; i < listing.modules.size(); ++i) {
    if (listing.biases[i] == map->l_addr && listing.modules[i].hostPath == map->l_name)
      return listing.modules[i].handle;
  }
  return std::nullopt;
}
