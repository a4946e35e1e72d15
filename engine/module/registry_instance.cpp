#include "engine/chinese/dictionary_files.h"
#include "engine/module/engine_factory.h"
#include "engine/surface/provider_registry.h"

namespace {

// Statics die in the reverse order of their making, and the registry's engines close their
// dictionary files as it dies: the table of open files is made first so that it goes last, also
// in programs that use the registry without the DLL's load work (benchmarks, tools).
EngineFactory FactoryAfterFileTable() {
  MakeDictionaryFileTable();
  return CreateLanguageEngine;
}

}  // namespace

ProviderRegistry& ProviderRegistry::Instance() {
  static ProviderRegistry registry(FactoryAfterFileTable());
  return registry;
}
