#pragma once
// The other Western engines an engine consults during mixed-language input, and the conversion of
// words between two surfaces' dictionary codings: each surface codes its letters its own way, so
// a word crosses as display characters.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"

class ProviderRegistry;

struct PeerEngine {
  LanguageEngine* engine = nullptr;
  SurfaceProvider* provider = nullptr;
};

// The Western engines other than `self`, in the order they are asked.
using PeerEngineSource = std::function<std::vector<PeerEngine>(const LanguageEngine* self)>;

// The engines of the registry's providers that loaded and are Western, `self` left out. A provider
// the input method dropped after a failed load is not woken up for mixed-language input.
std::vector<PeerEngine> LoadedWesternPeers(ProviderRegistry& registry, const LanguageEngine* self);

// A word in `from`'s dictionary coding recoded for `to`; nothing when a character of it has no
// 8-bit dictionary letter on `to` that reads back as the same character.
std::optional<std::u16string> Recode(std::u16string_view word, SurfaceProvider& from, SurfaceProvider& to);
