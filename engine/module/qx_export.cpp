// Lorimbe.dll's entry points: the load and unload work, and its one export.

#include <string>

#include "engine/api/surface_provider.h"
#include "engine/chinese/dictionary_files.h"
#include "engine/surface/provider_registry.h"

namespace {
// The process attach and detach work: the dictionary file table and the registry exist from load,
// and the registry's providers and engines are freed at unload, before the table goes.
struct ModuleLifetime {
  ModuleLifetime() {
    MakeDictionaryFileTable();
    ProviderRegistry::Instance();
  }
  ~ModuleLifetime() { ProviderRegistry::Instance().DestroyAll(); }
} moduleLifetime;
}  // namespace

extern "C" __attribute__((visibility("default"))) int qx_GetSurfaceProvider(const char16_t* folder,
                                                                            SurfaceProvider** provider) {
  SurfaceProvider* found = folder != nullptr ? ProviderRegistry::Instance().GetOrCreate(folder) : nullptr;
  if (provider != nullptr) *provider = found;
  return 0;
}
