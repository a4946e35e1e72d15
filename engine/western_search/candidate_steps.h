#pragma once
// Steps the Western queries apply to a list they have found.

#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"
#include "engine/api/surface_provider.h"

// With caps lock every letter becomes a capital; otherwise each letter whose key was typed as a
// capital does. The words stay in dictionary coding.
void ApplyTypedCapitals(SurfaceProvider& provider, bool capsLock, const std::vector<KeyInput>& keys,
                        Candidate& candidate);
void ApplyTypedCapitals(SurfaceProvider& provider, bool capsLock, const std::vector<KeyInput>& keys,
                        std::vector<Candidate>& candidates);

// Removes the one-letter words of the lowest levels (0 and 2), keeping the order of the others.
void DropSingleLowCandidates(std::vector<Candidate>& candidates);
