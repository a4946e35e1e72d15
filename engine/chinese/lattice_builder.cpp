// Building the lattice of a typed key sequence.

#include <algorithm>
#include <array>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"

namespace {

// A syllable covers at most six keys.
constexpr int kMaxSyllableKeys = 6;

using KeyMasks = std::array<std::uint32_t, SentenceLattice::kMaxKeys>;

bool FitsKeys(std::string_view letters, const KeyMasks& masks, int firstKey, int keyCount) {
  if (static_cast<int>(letters.size()) > keyCount - firstKey) return false;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char letter = letters[i];
    if (letter < 'a' || letter > 'z' || !(masks[firstKey + i] >> (letter - 'a') & 1)) return false;
  }
  return true;
}

// Extends the last range when the syllable follows it, else starts a new one while there is room.
template <std::size_t N>
void AddToRanges(std::array<SyllableRange, N>& ranges, std::uint8_t& count, SyllableRange range) {
  if (range.first > range.last) return;  // a letter no syllable begins with
  if (count > 0 && range.first == ranges[count - 1].last + 1) {
    ranges[count - 1].last = range.last;
  } else if (count < N) {
    ranges[count++] = range;
  }
}

// The typeable spelling of each syllable, and the syllables of each first letter ascending as the
// table is.
struct SyllableSpellings {
  std::vector<std::string> letters;
  std::array<std::vector<std::uint16_t>, 26> byFirstLetter;
};

SyllableSpellings ReadSpellings(const DictionaryBytes& bytes, const SyllableTable& syllables) {
  SyllableSpellings spellings;
  spellings.letters.resize(syllables.count);
  for (std::uint16_t k = 1; k < syllables.count; ++k) {
    // A record whose eighth letter is set is never typed as a syllable of its own.
    const std::size_t record = syllables.records + std::size_t{k} * chs::kSyllableRecordSize;
    std::string& letters = spellings.letters[k];
    if (bytes.U8(record + chs::kMaxSyllableLetters).value_or(1) == 0)
      letters = SyllableLetters(bytes, syllables, k);
    if (!letters.empty() && letters[0] >= 'a' && letters[0] <= 'z')
      spellings.byFirstLetter[static_cast<std::size_t>(letters[0] - 'a')].push_back(k);
  }
  return spellings;
}

// Every key builds a lattice, often several, from the same table: the spellings are read once and
// kept while the table's bytes stay the same (an image may be replaced, even at the same address).
const SyllableSpellings& SpellingsOf(const DictionaryBytes& bytes, const SyllableTable& syllables) {
  thread_local std::vector<std::uint8_t> cachedRecords;
  thread_local SyllableSpellings cached;
  thread_local bool filled = false;
  const std::size_t length = std::size_t{syllables.count} * chs::kSyllableRecordSize;
  if (!bytes.Holds(syllables.records, length)) {
    filled = false;
    cached = ReadSpellings(bytes, syllables);
    return cached;
  }
  const std::uint8_t* records = bytes.Base() + syllables.records;
  if (!filled || cachedRecords.size() != length ||
      !std::equal(cachedRecords.begin(), cachedRecords.end(), records)) {
    cachedRecords.assign(records, records + length);
    cached = ReadSpellings(bytes, syllables);
    filled = true;
  }
  return cached;
}

}  // namespace

SentenceLattice SentenceLattice::Build(std::span<const std::string> keyLetters, const DictionaryBytes& bytes,
                                       const SyllableTable& syllables, int fixedKeys, bool withTail,
                                       std::string_view typed) {
  SentenceLattice lattice(static_cast<int>(keyLetters.size()));
  const int keys = lattice.keyCount;
  if (typed.size() == keyLetters.size() &&
      std::all_of(typed.begin(), typed.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    lattice.typedLetters = typed.substr(0, static_cast<std::size_t>(keys));
  const bool corrected = !lattice.typedLetters.empty();
  // A choice can't fix more keys than were typed.
  lattice.firstSpan = static_cast<std::int16_t>(fixedKeys > 0 && fixedKeys <= keys ? fixedKeys : 0);
  lattice.flag = 1;

  KeyMasks masks{};
  for (int i = 0; i < keys; ++i) {
    for (const char letter : keyLetters[i]) {
      if (letter >= 'a' && letter <= 'z') masks[i] |= 1u << (letter - 'a');
    }
  }

  const SyllableSpellings& spellings = SpellingsOf(bytes, syllables);
  const std::vector<std::string>& letters = spellings.letters;
  const auto& byFirstLetter = spellings.byFirstLetter;
  const auto forEachSyllableOfKey = [&](int key, const auto& take) {
    for (std::size_t letter = 0; letter < byFirstLetter.size(); ++letter) {
      if (!(masks[key] >> letter & 1)) continue;
      for (const std::uint16_t k : byFirstLetter[letter]) take(k);
    }
  };

  const bool vague = SearchState().vagueInput;
  for (int start = 0; start < keys; ++start) {
    for (int end = start; end < keys && end < start + kMaxSyllableKeys; ++end) {
      const int length = end - start + 1;
      if (start == 0 && lattice.firstSpan > 0 && length != lattice.firstSpan) continue;
      std::vector<std::uint16_t>& list = lattice.Cell(start, length).syllables;
      // The syllables spelled as typed lead; those that change one typed letter follow.
      std::vector<std::uint16_t> changingOne;
      forEachSyllableOfKey(start, [&](std::uint16_t k) {
        if (static_cast<int>(letters[k].size()) != length || !FitsKeys(letters[k], masks, start, keys))
          return;
        if (corrected) {
          const int changed = lattice.Substitutions(start, letters[k]);
          if (changed > SentenceLattice::kMaxChangedLetters) return;
          if (changed > 0) {
            changingOne.push_back(k);
            return;
          }
        }
        list.push_back(k);
        if (!vague) return;
        for (const std::uint16_t alternative : VagueAlternatives(bytes, syllables, k)) {
          // An alternative the keys spell is found as a syllable of its own.
          if (!FitsKeys(SyllableLetters(bytes, syllables, alternative), masks, start, keys))
            list.push_back(alternative);
        }
      });
      list.insert(list.end(), changingOne.begin(), changingOne.end());
    }
  }

  // Initials and a partly typed last syllable are too short to tell a slip from a meaning: with
  // the letters as typed, only those count.
  if (corrected) {
    for (int i = 0; i < keys; ++i) masks[i] = 1u << (lattice.typedLetters[i] - 'a');
  }
  for (int i = 0; i < keys; ++i) {
    const std::string_view starts =
        corrected ? std::string_view(lattice.typedLetters).substr(static_cast<std::size_t>(i), 1)
                  : keyLetters[i];
    for (const char letter : starts)
      AddToRanges(lattice.keyRanges[i], lattice.keyRangeCount[i], LetterRange(bytes, syllables, letter));
  }

  if (!withTail || syllables.count <= 1) return lattice;
  for (int r = 1; r <= kTailLengths && r <= keys - lattice.firstSpan; ++r) {
    forEachSyllableOfKey(keys - r, [&](std::uint16_t k) {
      if (static_cast<int>(letters[k].size()) <= r ||
          !FitsKeys(std::string_view(letters[k]).substr(0, r), masks, keys - r, keys))
        return;
      AddToRanges(lattice.tailRanges[r - 1], lattice.tailRangeCount[r - 1], {k, k});
    });
  }
  return lattice;
}
