/*
 * Gathers the loaded Western engines that can help another engine, and moves a word between two
 * surfaces' codings by decoding each unit to its display character and encoding that for the
 * target.
 */
#include "engine/western_engine/peer_engines.h"

#include "engine/surface/provider_registry.h"
#include "engine/western/user_words.h"

std::vector<PeerEngine> LoadedWesternPeers(ProviderRegistry& registry, const LanguageEngine* self) {
  std::vector<PeerEngine> peers;
  for (SurfaceFolderProvider* provider : registry.Providers()) {
    if (!provider->IsLoaded()) continue;
    LanguageEngine* engine = provider->GetEngine();
    if (engine != nullptr && engine != self && engine->IsWestern()) peers.push_back({engine, provider});
  }
  return peers;
}

std::optional<std::u16string> Recode(std::u16string_view word, SurfaceProvider& from, SurfaceProvider& to) {
  std::u16string recoded;
  recoded.reserve(word.size());
  for (const char16_t unit : word) {
    const char16_t display = from.DecodeChar(unit);
    const char16_t coded = to.EncodeChar(display);
    // Decoding the new code again proves the target has this letter; one failure rejects the whole
    // word.
    if (to.DecodeChar(coded) != display) return std::nullopt;
    recoded.push_back(coded);
  }
  if (!DictionaryText(recoded)) return std::nullopt;
  return recoded;
}
