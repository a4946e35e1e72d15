#pragma once
// What the Western searches read and fill: the two word stores of a surface (the mapped image and
// the user's word tree), and the parts of the engine that runs them (its provider, whose case
// conversions shape capitals, its key map and the result list it hands out).

#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/surface_provider.h"
#include "engine/core/key_map.h"
#include "engine/western/image_view.h"
#include "engine/western/user_trie.h"

struct SearchDictionary {
  ImageView image;
  const UserTrie& userWords;
};

struct EngineSearchState {
  SearchDictionary dictionary;
  SurfaceProvider& provider;
  // Set to the letter table and keyboard type of each query.
  KeyMap keyMap;
  // The engine's own result list: emptied and refilled by each query that returns it.
  std::vector<Candidate> results;
};
