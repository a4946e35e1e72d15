#pragma once
// How closely a candidate follows what the keys themselves show. A Full QWERTY key stands for its
// own letter (the first of its letter string) with that letter's further characters (accents),
// and, with mistyping correction, for the letters of the keys around it; the keys of the other
// layouts stand for all their letters alike. A word the keys spell with their
// own letters is what the user typed; one reached only through neighbouring letters is a guess,
// the better the fewer letters it changes; a completion of what was typed comes close behind the
// typed word itself.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"
#include "engine/api/surface_provider.h"
#include "engine/core/key_map.h"

class TypedSpelling {
 public:
  TypedSpelling(SurfaceProvider& provider, KeyMap keyMap, int keyboardType,
                const std::vector<KeyInput>& keys);

  struct Spelling {
    int neighbourLetters = 0;  // letters taken from a neighbouring key
    bool completes = false;    // the word goes on beyond the keys
  };
  Spelling SpellingOf(std::u16string_view word) const;
  // Stable: nearer words first, a word of the lowest level one step further; at equal distance
  // the next-word predictions, then the higher levels. Nothing before `from` moves.
  void Rank(std::vector<Candidate>& list, std::size_t from) const;
  // How many candidates the keys spell with their own letters, exactly or, `withCompletions`, as
  // the start of a longer word; words of the lowest level aside.
  std::size_t CountTyped(const std::vector<Candidate>& list, bool withCompletions) const;

 private:
  struct KeyLetters {
    std::string own;
    std::string all;
  };
  int RankDistance(const Candidate& candidate) const;

  SurfaceProvider& provider_;
  std::vector<KeyLetters> keys_;
};
