// The sentence while its last syllable is still being typed.

#include "engine/chinese/sentence_lattice.h"

Candidate SentenceLattice::LeadingWord() const {
  int last = keyCount - 1;
  // A split keeps the length of its first part; a word ends the descent.
  for (int length = keyCount; length > 0;) {
    const std::int32_t best = cells[CellIndex(0, length)].bestWord;
    if (best <= 0 || best >= length) break;
    length = best;
    last = length - 1;
  }
  return Compose(0, last);
}

Candidate SentenceLattice::BestPathCompleting(Candidate* leadingWord) {
  Candidate sentence = BestPath();
  if (leadingWord) {
    if (sentence.word.Length() > 0) *leadingWord = LeadingWord();
    // One word takes every key: no sentence is made of it, but it is the word that leads.
    else if (Cell(0, keyCount).HasBest())
      *leadingWord = Compose(0, keyCount - 1);
  }
  if (sentence.word.Length() > 0 || keyCount < 2 || Cell(0, keyCount).HasBest()) return sentence;
  // The copies start from the cells as built, without what the scoring wrote into them.
  SentenceLattice built = *this;
  for (LatticeCell& cell : built.cells) {
    LatticeCell unscored;
    unscored.syllables = std::move(cell.syllables);
    cell = std::move(unscored);
  }
  for (int tail = 1; tail <= kTailLengths && tail < keyCount; ++tail) {
    const int ranges = tailRangeCount[tail - 1];
    if (ranges == 0) continue;
    SentenceLattice completed = built;
    std::vector<std::uint16_t>& last = completed.Cell(keyCount - tail, tail).syllables;
    for (int r = 0; r < ranges; ++r) {
      for (int k = tailRanges[tail - 1][r].first; k <= tailRanges[tail - 1][r].last; ++k)
        last.push_back(static_cast<std::uint16_t>(k));
    }
    sentence = completed.BestPath();
    if (sentence.word.Length() == 0) continue;
    // The letters the last syllable goes on with were not typed.
    sentence.reading.resize(static_cast<std::size_t>(keyCount));
    if (leadingWord) {
      *leadingWord = completed.LeadingWord();
      if (leadingWord->reading.size() > sentence.reading.size())
        leadingWord->reading.resize(sentence.reading.size());
    }
    return sentence;
  }
  return {};
}
