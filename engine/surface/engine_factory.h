#pragma once
// How a provider gets its engine: one factory by engine type, so the provider knows no engine
// class and tests can hand in their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"

// The engine of a surface folder, or null when the type has none. May throw std::runtime_error
// when the engine cannot open its dictionaries.
using EngineFactory = std::function<std::unique_ptr<LanguageEngine>(
    std::uint32_t engineType, const std::u16string& folder, SurfaceProvider& provider)>;
