#include "engine/module/engine_factory.h"

std::unique_ptr<LanguageEngine> CreateLanguageEngine(std::uint32_t /*engineType*/,
                                                     const std::u16string& /*folder*/,
                                                     SurfaceProvider& /*provider*/) {
  // The Western, Chinese and mixed engines join here as they are built; until then a surface loads
  // without an engine.
  return nullptr;
}
