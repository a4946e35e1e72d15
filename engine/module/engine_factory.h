#pragma once
// The one place that knows every engine class.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"

// The engine for a surface's engine type, or null when the type has none.
std::unique_ptr<LanguageEngine> CreateLanguageEngine(std::uint32_t engineType, const std::u16string& folder,
                                                     SurfaceProvider& provider);
