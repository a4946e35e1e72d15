#include "engine/western_search/candidate_steps.h"

void ApplyTypedCapitals(SurfaceProvider& provider, bool capsLock, const std::vector<KeyInput>& keys,
                        Candidate& candidate) {
  // Letter by letter through the coded conversion, caps lock included: the words are in dictionary
  // coding, which the display-character conversion of a whole string would not keep on a surface
  // whose codes differ from its characters.
  char16_t* text = candidate.word.Text();
  const std::size_t length = candidate.word.Length();
  for (std::size_t j = 0; j < length; ++j) {
    const bool typedCapital = j < keys.size() && keys[j].IsCapital();
    if (capsLock || typedCapital) text[j] = provider.UpperCodedChar(text[j]);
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
