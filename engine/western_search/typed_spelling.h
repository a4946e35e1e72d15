#pragma once
// How closely a candidate follows what the keys themselves show. A Full QWERTY key stands for its
// own letter (the first of its letter string) with that letter's further characters (accents),
// and, with mistyping correction, for the letters of the keys around it; the keys of the other
// layouts stand for all their letters alike. A word the keys spell with their
// own letters is what the user typed; one reached only through neighbouring letters is a guess,
// the better the fewer letters it changes; a completion of what was typed comes close behind the
// typed word itself.

#include <array>
#include <cstddef>
#include <cstdint>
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
  // The letters of a key form (small letters, one a key) that neighbouring keys gave.
  int NeighbourLettersOf(std::string_view keyForm) const;
  // Stable: nearer words first, a word of the lowest level one step further; at equal distance
  // the next-word predictions, then the higher levels; a word the keys spell exactly before its
  // forms one letter longer. Nothing before `from` moves.
  void Rank(std::vector<Candidate>& list, std::size_t from) const;
  // Demotes every word the keys reach only through two neighbouring letters or more, or through
  // a neighbouring letter and letters beyond the keys: a guess that far is offered, never
  // committed unasked.
  void DemoteFarGuesses(std::vector<Candidate>& list) const;
  // Whether at least `count` candidates are words the keys spell with their own letters, exactly
  // or, `withCompletions`, as the start of a longer word; words of the lowest level aside.
  bool HoldsTyped(const std::vector<Candidate>& list, std::size_t count, bool withCompletions) const;

 private:
  struct KeyLetters {
    std::string own;
    std::string all;
  };
  int RankDistance(const Candidate& candidate) const;
  // As many letters as keys, each the key's own.
  bool IsSpelledExactly(std::u16string_view word) const;
  // The provider's small letter of a dictionary letter, looked up once a query.
  char SmallLetter(char16_t unit) const;

  SurfaceProvider& provider_;
  std::vector<KeyLetters> keys_;
  static constexpr std::int16_t kNotLookedUp = -1;
  mutable std::array<std::int16_t, 256> smallLetters_;
};
