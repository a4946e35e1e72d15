// The reading shown for a whole key sequence.

#include "engine/chinese/sentence_lattice.h"
#include "engine/chinese/syllable_text.h"

void SentenceLattice::ComposeReading(std::u16string& out, std::u16string_view firstReading,
                                     const DictionaryBytes& bytes, const SyllableTable& syllables) const {
  out = firstReading;
  const int keys = keyCount;
  const int from = static_cast<int>(firstReading.size());
  // A first reading may be longer than the keys (an English word, a vague syllable): nothing is left.
  if (from >= keys) return;
  // The typed letters make the reading when they can; a letter a neighbour key stands for only
  // when they can't.
  for (int allowed = 0; allowed <= 1 && static_cast<int>(out.size()) == from; ++allowed) {
    for (int tail = 0; tail <= kTailLengths; ++tail) {
      if (tail > 0 && tailRangeCount[tail - 1] == 0) continue;
      const int last = keys - tail;
      if (last < from) break;
      // next[k]: the position the best syllable from k reaches, toward the last position.
      std::array<int, kMaxKeys + 1> next;
      std::array<std::uint16_t, kMaxKeys + 1> syllable{};
      next.fill(-1);
      next[last] = last;
      for (int k = last - 1; k >= from; --k) {
        for (int e = last - 1; e >= k && next[k] < 0; --e) {
          if (next[e + 1] < 0) continue;
          for (const std::uint16_t s : cells[CellIndex(k, e - k + 1)].syllables) {
            if (Substitutions(k, SyllableLetters(bytes, syllables, s)) > allowed) continue;
            next[k] = e + 1;
            syllable[k] = s;
            break;
          }
        }
      }
      if (next[from] < 0) continue;
      for (int p = from; p < last; p = next[p])
        out += CapitalisedLetters(SyllableLetters(bytes, syllables, syllable[p]));
      if (tail > 0) {
        out += CapitalisedLetters(SyllableLetters(bytes, syllables, tailRanges[tail - 1][0].first),
                                  static_cast<std::size_t>(tail));
      }
      break;
    }
  }
  if (static_cast<int>(out.size()) == keys) return;
  for (int key = from; key < keys; ++key) {
    if (keyRangeCount[key] == 0) continue;
    const std::string letters = SyllableLetters(bytes, syllables, keyRanges[key][0].first);
    if (!letters.empty()) out.push_back(static_cast<char16_t>(letters[0]));
  }
}
