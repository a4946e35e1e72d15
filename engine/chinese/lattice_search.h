#pragma once
// The three walks of a store along the current lattice of the search state: the lattice search
// (every syllable path the keys can spell), the path search (a known word's characters, then the
// subtree below) and the initials search (each key the first letter of one syllable). The store's
// visitor looks at every node they reach.

#include <cstdint>
#include <string>

#include "engine/chinese/dictionary_store.h"

// True when a visitor stopped the walk.
bool SearchFromStart(DictionaryStore& store);
bool SearchEachStart(DictionaryStore& store);
// `changed`: the typed letters the path so far changes; a path never changes more than one.
bool LatticeSearch(DictionaryStore& store, int origin, int position, std::uint32_t node,
                   const std::u16string& reading, int changed, bool& stop);
void SearchPath(DictionaryStore& store, int position, std::uint32_t node);
void InitialsSearch(DictionaryStore& store);
void InitialsStep(DictionaryStore& store, int position, std::uint32_t node, std::u16string& reading,
                  int letters);
