/*
 * Keeps one provider per folder path in a map guarded by a critical section, which Providers()
 * alone reads without entering. GetOrCreate registers a provider but does not load it, and
 * FindEngine asks only providers already registered.
 */
#include "engine/surface/provider_registry.h"

#include "engine/surface/surface_file_reader.h"

class ProviderRegistry::Lock {
 public:
  explicit Lock(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~Lock() { LeaveCriticalSection(&section_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  CRITICAL_SECTION& section_;
};

ProviderRegistry::ProviderRegistry(EngineFactory factory) : factory_(std::move(factory)) {
  InitializeCriticalSection(&section_);
}

ProviderRegistry::~ProviderRegistry() {
  // The providers must go while the section still exists, since DestroyAll enters it.
  DestroyAll();
  DeleteCriticalSection(&section_);
}

SurfaceProvider* ProviderRegistry::GetOrCreate(const std::u16string& folder) {
  Lock lock(section_);
  if (const auto found = providers_.find(folder); found != providers_.end()) return found->second.get();
  if (!IsSurfaceFolder(folder)) return nullptr;
  auto& provider = providers_[folder];
  provider = std::make_unique<SurfaceFolderProvider>(folder, factory_);
  return provider.get();
}

LanguageEngine* ProviderRegistry::FindEngine(const std::u16string& folder) {
  Lock lock(section_);
  // GetEngine may build the engine right here with the lock held. A critical section lets its
  // owning thread enter again, so the factory may call back into the registry.
  const auto found = providers_.find(folder);
  return found != providers_.end() ? found->second->GetEngine() : nullptr;
}

std::vector<SurfaceFolderProvider*> ProviderRegistry::Providers() const {
  std::vector<SurfaceFolderProvider*> providers;
  for (const auto& [folder, provider] : providers_) providers.push_back(provider.get());
  return providers;
}

void ProviderRegistry::DestroyAll() {
  Lock lock(section_);
  providers_.clear();
}
