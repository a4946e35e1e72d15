#pragma once
// One list of words with readings and weights made from several public lists: each list's counts
// are made shares of its total and averaged, weighted by the list, over the lists that hold the
// word, a word's readings take the shares its reading lists give them, and the surface's script
// decides what stays.

#include <cstddef>
#include <vector>

#include "tools/chsbuild/reading_source.h"
#include "tools/chsbuild/script_sets.h"

struct BlendReport {
  std::size_t weightless = 0;     // entries of weight 0 or less
  std::size_t otherScript = 0;    // words with a character of the other script
  std::size_t rareWords = 0;      // words of two or more characters with a character outside the common set
  std::size_t uncommonWords = 0;  // words of several characters too rare to keep
  std::size_t unreadable = 0;     // words no list reads and whose characters have several readings
  std::size_t minorReadings = 0;  // readings a word's lists seldom give it
};

// A list, how much its shares count in a word's mean beside the other lists, and where its counts
// come from: lists of one origin (a table weighted by a corpus and that corpus) do not confirm
// each other's words.
struct SourceList {
  std::vector<ChineseSourceWord> words;
  double weight = 1.0;
  unsigned origin = 0;  // below 32
};

// Entries with syllables read their word; entries without only count it. Without script sets
// nothing is left out for its characters.
std::vector<ChineseSourceWord> BlendSources(const std::vector<SourceList>& lists, const ScriptSets* script,
                                            BlendReport& report);
