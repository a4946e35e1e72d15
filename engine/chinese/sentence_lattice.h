#pragma once
// The query of a Chinese search: for every span of keys (or characters of a known word) the
// syllables it can spell, and what the sentence scoring keeps for the span.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/chinese/chs_tables.h"
#include "engine/chinese/dictionary_store.h"

struct LatticeCell {
  // Empty when the span spells nothing.
  std::vector<std::uint16_t> syllables;
  std::optional<std::u16string> bestReading;
  std::int32_t score = -32768;
  // 0 none; a system word entry with bit 31; a user node with bits 31 and 30; positive: a split
  // length.
  std::int32_t bestWord = 0;
  std::int16_t wordCount = 0;
  std::int16_t characterCount = 0;

  bool HasBest() const { return bestWord != 0; }
  // Takes the word when the cell has none yet or it scores higher than the one kept (ties keep
  // the earlier).
  void KeepBest(std::int32_t newScore, std::int32_t word, std::u16string_view reading, int characters);
};

struct SentenceLattice {
  static constexpr int kMaxKeys = 36;
  static constexpr int kMaxKeyRanges = 3;
  static constexpr int kTailLengths = 4;
  static constexpr int kMaxTailRanges = 4;
  // With mistyping correction, a syllable, a word and a sentence change at most this many typed
  // letters.
  static constexpr int kMaxChangedLetters = 1;

  std::int16_t keyCount = 0;
  std::int16_t firstSpan = 0;
  std::vector<LatticeCell> cells;
  std::array<std::array<SyllableRange, kMaxKeyRanges>, kMaxKeys> keyRanges{};
  std::array<std::uint8_t, kMaxKeys> keyRangeCount{};
  // Index r - 1 for the last r keys.
  std::array<std::array<SyllableRange, kMaxTailRanges>, kTailLengths> tailRanges{};
  std::array<std::uint8_t, kTailLengths> tailRangeCount{};
  std::uint8_t flag = 0;
  // The letter each key was typed as, when its keys also stand for the letters beside them
  // (mistyping correction); empty otherwise. A syllable may then change at most one typed letter.
  std::string typedLetters;

  // An empty lattice of n keys (n is cut to kMaxKeys).
  explicit SentenceLattice(int keys = 0);
  LatticeCell& Cell(int start, int length) { return cells[CellIndex(start, length)]; }
  std::size_t CellIndex(int start, int length) const;

  // The lattice of a known word: each character's readings in the cell of its own position. A word
  // longer than the lattice can hold gets no keys and is found nowhere.
  static SentenceLattice BuildFromWord(std::u16string_view word, const DictionaryBytes& bytes,
                                       const CharacterTable& characters);

  // The lattice of typed keys, each given as the letters 'a'..'z' it may stand for. fixedKeys
  // leading keys spell one syllable the user already chose (0: none); the tail ranges let the
  // searches complete a last syllable typed in part. With the letters as typed (one a key), each
  // span keeps the syllables that change at most one of them, those that change none first, and
  // the initials and the partly typed last syllable are read from the typed letters alone.
  static SentenceLattice Build(std::span<const std::string> keyLetters, const DictionaryBytes& bytes,
                               const SyllableTable& syllables, int fixedKeys, bool withTail,
                               std::string_view typed = {});
  // How many of the typed letters from key `first` on the letters change (0 without typed
  // letters; a spelling longer than the keys left counts only the keys it covers).
  int Substitutions(int first, std::string_view letters) const;

  // The best sentence of the published stores over all keys, or an empty candidate when none is
  // needed (one word takes every key) or none can be made.
  Candidate BestPath();
  // The best sentence as BestPath makes it. When no sentence takes
  // every key and no word does either, the last one to four keys are read as the start of a
  // syllable (a syllable being typed): the sentence of the keys before them joins the best word
  // that syllable ends, and its reading keeps one letter a key. With leadingWord, the sentence's
  // first word goes there too (left as it is without a sentence).
  Candidate BestPathCompleting(Candidate* leadingWord = nullptr);
  // After BestPath made a sentence: its first word.
  Candidate LeadingWord() const;
  // The sentence the scoring kept for the keys first..last.
  Candidate Compose(int first, int last) const;
  // The reading of the whole key sequence: the first candidate's reading, then the syllables
  // the remaining keys spell best, else one letter for each of them.
  void ComposeReading(std::u16string& out, std::u16string_view firstReading, const DictionaryBytes& bytes,
                      const SyllableTable& syllables) const;
};
