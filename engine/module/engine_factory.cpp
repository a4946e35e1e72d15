/*
 * Maps a surface's engine type to a new engine and hands it a callback that reaches other
 * surfaces' engines through ProviderRegistry::Instance(). The callbacks capture nothing and ask
 * the registry each time they run, so an engine sees the surfaces registered at that moment, not
 * those present when it was made.
 */
#include "engine/module/engine_factory.h"

#include "engine/chinese_engine/chinese_engine.h"
#include "engine/mixed_engine/mixed_engine.h"
#include "engine/surface/provider_registry.h"
#include "engine/western_engine/western_engine.h"

std::unique_ptr<LanguageEngine> CreateLanguageEngine(std::uint32_t engineType, const std::u16string& folder,
                                                     SurfaceProvider& provider) {
  switch (engineType) {
    case kEngineWestern:
      return std::make_unique<WesternEngine>(folder, provider, [](const LanguageEngine* self) {
        return LoadedWesternPeers(ProviderRegistry::Instance(), self);
      });
    case kEngineChinese:
      return std::make_unique<ChineseEngine>(folder, [](const std::u16string& english) {
        // Only an engine that is Western serves the English words of a Chinese surface.
        return dynamic_cast<WesternEngine*>(ProviderRegistry::Instance().FindEngine(english));
      });
    case kEngineMixed:
      return std::make_unique<MixedEngine>(folder, provider, [](const std::u16string& sibling) {
        return ProviderRegistry::Instance().FindEngine(sibling);
      });
    default:
      // A type with no engine does not stop the surface from loading; its GetEngine gives null.
      return nullptr;
  }
}
