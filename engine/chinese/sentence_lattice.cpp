/*
 * Keeps the spans of a query in one triangular array, fills it for a word already known, and
 * counts how many typed letters a spelling changes.
 */
#include "engine/chinese/sentence_lattice.h"

#include <algorithm>

SentenceLattice::SentenceLattice(int keys)
    : keyCount(static_cast<std::int16_t>(std::clamp(keys, 0, kMaxKeys))) {
  cells.resize(static_cast<std::size_t>(keyCount) * (keyCount + 1) / 2);
}

std::size_t SentenceLattice::CellIndex(int start, int length) const {
  // Rows go by start, each one cell shorter than the row before: with 4 keys, start 2 begins at 2
  // * 7 / 2 = 7, past rows of 4 and 3 cells.
  return static_cast<std::size_t>(start * (2 * keyCount - start + 1) / 2 + (length - 1));
}

SentenceLattice SentenceLattice::BuildFromWord(std::u16string_view word, const DictionaryBytes& bytes,
                                               const CharacterTable& characters) {
  SentenceLattice lattice(word.size() > kMaxKeys ? 0 : static_cast<int>(word.size()));
  lattice.flag = 1;
  for (int i = 0; i < lattice.keyCount; ++i)
    lattice.Cell(i, 1).syllables = CharacterReadings(bytes, characters, word[i]);
  return lattice;
}

int SentenceLattice::Substitutions(int first, std::string_view letters) const {
  if (typedLetters.empty() || first < 0) return 0;
  int changed = 0;
  for (std::size_t i = 0; i < letters.size() && first + i < typedLetters.size(); ++i)
    changed += letters[i] != typedLetters[first + i] ? 1 : 0;
  return changed;
}
