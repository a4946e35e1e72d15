#include "engine/module/engine_factory.h"
#include "engine/surface/provider_registry.h"

ProviderRegistry& ProviderRegistry::Instance() {
  // Never destroyed before the DLL's own unload work has run: it is made by that work at load.
  static ProviderRegistry registry(CreateLanguageEngine);
  return registry;
}
