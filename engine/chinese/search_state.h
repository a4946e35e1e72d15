#pragma once
// What the Chinese searches share across the process: the tables and stores of the engine that
// works now, the query being searched and the options. One search runs at a time, on the input
// panel's thread, so nothing here is guarded.

#include <cstdint>

#include "engine/chinese/chs_tables.h"

class SystemDictionary;
class UserDictionary;
struct SentenceLattice;
class CandidateCollector;

struct ChineseSearchState {
  SyllableTable syllables;
  CharacterTable characters;
  SystemDictionary* system = nullptr;
  UserDictionary* user = nullptr;
  SentenceLattice* lattice = nullptr;
  // Where the candidate visitors put the words of the query being collected.
  CandidateCollector* collector = nullptr;
  // How many characters beyond the word the path search walks (the association search sets it).
  std::int16_t completionExtent = 0;
  bool vagueInput = false;
  bool rareCharacters = false;
};

ChineseSearchState& SearchState();
