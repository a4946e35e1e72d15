#include "engine/western_search/candidate_steps.h"

#include <algorithm>

void ApplyTypedCapitals(SurfaceProvider& provider, bool capsLock, const std::vector<KeyInput>& keys,
                        Candidate& candidate) {
  char16_t* text = candidate.word.Text();
  if (capsLock) {
    provider.UpperString(text);
    return;
  }
  const std::size_t typed = std::min(candidate.word.Length(), keys.size());
  for (std::size_t j = 0; j < typed; ++j) {
    if (keys[j].IsCapital()) text[j] = provider.UpperCodedChar(text[j]);
  }
}

void ApplyTypedCapitals(SurfaceProvider& provider, bool capsLock, const std::vector<KeyInput>& keys,
                        std::vector<Candidate>& candidates) {
  for (Candidate& candidate : candidates) ApplyTypedCapitals(provider, capsLock, keys, candidate);
}

void DropSingleLowCandidates(std::vector<Candidate>& candidates) {
  std::erase_if(candidates, [](const Candidate& candidate) {
    return candidate.word.Length() == 1 && (candidate.priority == 0 || candidate.priority == 2);
  });
}
