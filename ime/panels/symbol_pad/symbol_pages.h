#pragma once
// The keys of the symbol pad's five pages: punctuation; digits and arithmetic; bracket pairs and
// web texts; currency signs and the first emoticons; more emoticons.

#include <vector>

class KeyboardHost;
class KeyButton;

// New keys of page `index` (0..4), key i for cell i; the caller owns them.
std::vector<KeyButton*> MakeSymbolPageKeys(KeyboardHost* host, int index);
