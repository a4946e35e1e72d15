/*
 * Ranks dictionary hits by how well they account for the typed keys, then by a working level that
 * picks the bucket inside the group. Add() tries its cases in order and stops at the first Put(),
 * so each later case relies on the earlier ones having returned. Emit() writes the groups in an
 * order of its own, not by number, and after group 0 lets a limited number of words from groups 6
 * and 5 go ahead. What exceeds the limits moves to group 4, which therefore has to be written
 * after both.
 */
#include <algorithm>

#include "engine/chinese/ranked_collectors.h"

namespace {

constexpr std::size_t kGroups = 11;
constexpr int kTopBucket = 10;  // a higher working level shares the top bucket

// Whether a typed reading spells the word as one capital for each character, and whether its last
// syllable was typed with one or two letters; two capitals in a row end the count.
struct CapitalCount {
  std::size_t capitals = 0;
  bool shortLastSyllable = false;
};

CapitalCount CountCapitals(std::u16string_view reading) {
  CapitalCount count;
  std::size_t syllableLength = 0;
  bool previousCapital = false;
  for (const char16_t c : reading) {
    const bool capital = c >= u'A' && c <= u'Z';
    // ZG stops here with a count of 1, so a reading of bare initials does not match a
    // two-character word.
    if (capital && previousCapital) return {count.capitals, false};
    if (capital) {
      ++count.capitals;
      syllableLength = 0;
    }
    ++syllableLength;
    previousCapital = capital;
  }
  // ZhongGu ends in a syllable of two letters and counts as short; ZhongGuo ends in three and does
  // not.
  count.shortLastSyllable = syllableLength >= 1 && syllableLength <= 2;
  return count;
}

// A word the user may mean although it does not take every typed key: long enough, or common
// enough for the keys typed.
bool IsStrongPartialWord(std::size_t length, int keyCount, int level) {
  if (length == 1) return false;
  if (length == 2) return level >= (keyCount <= 3 ? 5 : keyCount <= 5 ? 4 : 3);
  if (length == 3) return keyCount >= 6 && level >= 3;
  return true;
}

}  // namespace

RankedCollectorB::RankedCollectorB(const std::vector<KeyInput>& strokeKeys)
    : CandidateCollector(strokeKeys), groups_(kGroups, Group(kTopBucket + 1)) {}

void RankedCollectorB::Put(std::size_t group, DictionaryHit&& hit, int working) {
  // A level 7 word raised by 4 asks for bucket 11 and lands in 10; without the clamp the index
  // would leave the vector.
  const int bucket = std::clamp(working, 0, kTopBucket);
  hit.workingLevel = static_cast<std::uint8_t>(bucket);
  groups_[group][bucket].push_back(std::move(hit));
}

void RankedCollectorB::Add(DictionaryHit hit, int end, int keyCount, bool completion, bool) {
  if (!PassesFilters(hit)) return;
  const bool chinese = !hit.foreign;
  const std::u16string reading(ReadingOf(hit));
  const std::size_t readingLength = reading.size();
  const std::size_t length = hit.word.Length();
  const int level = hit.level;
  const bool wholeKeys = end == keyCount;
  int working = level;
  bool single = false;

  if (!chinese) {
    if (readingLength == static_cast<std::size_t>(keyCount)) {
      working += 3;
    } else {
      // The counter is read before it grows: 0 to 5 pass, so six such words get through and later
      // ones are dropped.
      if (foreignBeyondKeys_++ > 5) return;
      working += 2;
    }
    if (length == 1) {
      if (keyCount > 1) return;
      working = 7;
      single = true;
    }
  }
  if (chinese && wholeKeys && length == 1) working += 3;
  if (chinese && length >= 5 &&
      (readingLength == static_cast<std::size_t>(end) || length == readingLength || keyCount > 8))
    return Put(0, std::move(hit), working);

  std::size_t spelled = readingLength;
  const bool strong =
      chinese && completion && !wholeKeys && level != 2 && IsStrongPartialWord(length, keyCount, level);
  // A strong completed word is treated as spelled to its end when its reading has one capital for
  // each character. Four characters need at least 2 x 4 - 1 = 7 keys.
  if (chinese && keyCount > 2 && strong && !wholeKeys && length > 1 && length != readingLength &&
      keyCount >= static_cast<int>(2 * length - 1)) {
    const CapitalCount count = CountCapitals(reading);
    if (count.capitals == length && (count.shortLastSyllable || keyCount >= 6))
      spelled = static_cast<std::size_t>(end);
  }
  if (keyCount == 1 && !chinese) return Put(1, std::move(hit), working);

  // The && chain counts a foreign word only when its reading fits and it takes all the keys.
  // Counts 0, 1 and 2 pass, so a fourth such word falls through to the last Put().
  const bool takesItsKeys = spelled == static_cast<std::size_t>(end) &&
                            (chinese || (wholeKeys && foreignWhole_++ <= 2)) && !(length <= 1 && level < 3) &&
                            !single;
  if (takesItsKeys) {
    if (chinese && length > 2) return Put(6, std::move(hit), working + (wholeKeys ? 3 : 0));
    if (chinese && length == 2) {
      if (keyCount <= 6 && level < 3) {
        if (wholeKeys && level == 0) return Put(3, std::move(hit), 7);
        if (wholeKeys) return Put(5, std::move(hit), 4);
        return Put(2, std::move(hit), 5);
      }
      if (wholeKeys) return Put(5, std::move(hit), working + 4);
      if ((keyCount <= 4 && level >= 5) || (keyCount > 4 && level >= 4))
        return Put(5, std::move(hit), working);
      return Put(3, std::move(hit), 0);
    }
    if (chinese && length == 1 && working >= 5 && wholeKeys) return Put(3, std::move(hit), working);
    if (!chinese) return Put(wholeKeys ? 1 : 2, std::move(hit), working);
    return Put(2, std::move(hit), working + (wholeKeys && length != 1 ? 3 : 0));
  }
  if ((chinese && length == readingLength) || single) {
    const bool common =
        length == 1 || length > 3 || (length == 2 && level >= 4) || (length == 3 && level >= 3);
    return Put(common ? 7 : 8, std::move(hit), working);
  }
  Put(length > 1 ? 9 : 10, std::move(hit), working);
}

bool RankedCollectorB::Contains(const DictionaryHit& hit) const { return InAnyBucket(groups_, hit, 4); }

void RankedCollectorB::Emit(std::vector<Candidate>& out, bool includeForeign, int keyCount) {
  EmitGroup(groups_[0], out, includeForeign);
  int emitted = 0;
  EmitLimited(groups_[6], emitted, 3, groups_[4], out, includeForeign);
  const bool wordsTakingAllKeys =
      std::any_of(groups_[3].begin(), groups_[3].end(), [](const Bucket& bucket) { return !bucket.empty(); });
  const int share = keyCount <= 6 && wordsTakingAllKeys ? 3 : 2;
  // With six keys, a hit in group 3 and three words already out of group 6, the limit becomes 5
  // and two words of group 5 follow. With seven keys the share is 2, which those three words
  // already exceed, so all of group 5 is held back.
  EmitLimited(groups_[5], emitted, emitted == share ? share + 2 : share, groups_[4], out, includeForeign);
  for (const std::size_t group : {3, 4, 2, 7, 9, 10, 8}) EmitGroup(groups_[group], out, includeForeign);
  if (includeForeign) InsertGroup(groups_[1], out, keyCount);
}

void RankedCollectorB::Clear() { ClearGroups(groups_); }
