#pragma once
// What the Western searches share with the engine that runs them: its dictionaries, the provider
// whose case conversions shape capitals, its key map and the result list it hands out.

#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/surface_provider.h"
#include "engine/core/key_map.h"
#include "engine/western/western_dictionary.h"

struct EngineSearchState {
  const WesternDictionary& dictionary;
  SurfaceProvider& provider;
  // Set to the letter table and keyboard type of each query.
  KeyMap keyMap;
  // The engine's own result list: emptied and refilled by each query that returns it.
  std::vector<Candidate> results;
};
