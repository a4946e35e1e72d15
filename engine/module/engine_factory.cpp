#include "engine/module/engine_factory.h"

#include "engine/surface/provider_registry.h"
#include "engine/western_engine/western_engine.h"

std::unique_ptr<LanguageEngine> CreateLanguageEngine(std::uint32_t engineType, const std::u16string& folder,
                                                     SurfaceProvider& provider) {
  switch (engineType) {
    case kEngineWestern:
      return std::make_unique<WesternEngine>(folder, provider, [](const LanguageEngine* self) {
        return LoadedWesternPeers(ProviderRegistry::Instance(), self);
      });
    default:
      // The Chinese and mixed engines join here as they are built; until then such a surface loads
      // without an engine.
      return nullptr;
  }
}
