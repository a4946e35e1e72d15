#pragma once
// One provider per surface folder path for the life of the engine DLL, so that engines can reach
// the providers of sibling folders. Paths compare exactly, unit by unit.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/surface/engine_factory.h"
#include "engine/surface/surface_folder_provider.h"
#include "platform/locks/locks.h"

class ProviderRegistry {
 public:
  explicit ProviderRegistry(EngineFactory factory);
  ~ProviderRegistry();
  ProviderRegistry(const ProviderRegistry&) = delete;
  ProviderRegistry& operator=(const ProviderRegistry&) = delete;

  // The process's registry, made with the engine DLL's factory on first use.
  static ProviderRegistry& Instance();

  // The registered provider of that exact path, else a new one when the path is a surface folder,
  // else null (and the folder is tested again next time).
  SurfaceProvider* GetOrCreate(const std::u16string& folder);
  // The engine of a registered folder (created when it has none); never creates a provider.
  LanguageEngine* FindEngine(const std::u16string& folder);
  // Every registered provider in path order, without the lock: for engines that consult every
  // other engine from within a call that may already hold it.
  std::vector<SurfaceFolderProvider*> Providers() const;
  // Frees every provider and its engine; the registry stays usable.
  void DestroyAll();

 private:
  class Lock;

  EngineFactory factory_;
  CRITICAL_SECTION section_;
  std::map<std::u16string, std::unique_ptr<SurfaceFolderProvider>> providers_;
};
