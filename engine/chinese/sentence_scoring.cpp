#include "engine/chinese/sentence_scoring.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/lattice_search.h"
#include "engine/chinese/published_search_state.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"

namespace {

// The top bit makes a mark negative as a signed number, which keeps words apart from split points
// in bestWord. Bit 30 tells the user dictionary from the system one, so an offset has to fit in
// the lower 30 bits.
constexpr std::uint32_t kSystemWord = 0x80000000u;
constexpr std::uint32_t kUserWord = 0xC0000000u;
constexpr std::uint32_t kNodeMask = 0x3FFFFFFFu;
constexpr std::uint8_t kSentencePriority = 7;

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t WordMark(std::uint32_t node, std::uint32_t kind) {
  return static_cast<std::int32_t>(kind | node);
}

// A single character must be common, a two-character word in the first group, to be part of a
// sentence.
bool CountsTowardSentence(int depth, int level) { return depth > 2 || level >= (depth == 1 ? 5 : 3); }

int UserWordLevel(int depth) { return depth == 2 ? 5 : 4; }

// The characters of a system word entry; the entry was read when it was scored.
CompactString EntryWord(const DictionaryBytes& bytes, std::uint32_t entry, int depth) {
  // An entry is one priority byte followed by two bytes per character, so character i sits at
  // entry + 1 + 2 * i.
  std::u16string word;
  for (int i = 0; i < depth; ++i)
    word.push_back(static_cast<char16_t>(bytes.U16(entry + 1 + 2 * i).value_or(0)));
  return CompactString(word.data(), word.size());
}

bool SearchAllSpans(DictionaryStore& store, WordVisitor& visitor) {
  const ScopedVisitor visiting(store, visitor);
  return SearchEachStart(store);
}

}  // namespace

std::int32_t WordScore(int level, int count, int readingLength, bool abbreviated, int characters) {
  if (characters == 1) {
    // A rare character turns negative, and so does every join with it: with no uses, level 4
    // scores -100 and level 5 scores 500.
    level = level < 5 ? -10 : level == 5 ? 50 : level == 6 ? 100 : 200;
  } else if (characters == 2 && level <= 1) {
    level = level == 0 ? -10 : 0;
  }
  // Level 5, two characters, no uses and an eight-letter reading give base 6, power 36 and score
  // 1800; abbreviated, the same word drops to -1200.
  const std::int64_t base = level + characters - 1;
  // The power of long words outgrows 32 bits: it is kept in 64 and cut at the end.
  std::int64_t power = 1;
  for (int i = 0; i < characters; ++i)
    power = std::clamp<std::int64_t>(power * base, -(1LL << 40), 1LL << 40);
  // An even number of characters turns a negative base positive: level 0 with two characters has
  // base -9 and power 81, which has to count as -81.
  if (base < 0 && power > 0) power = -power;
  // A single character scores by its level alone, as one short syllable: grown by the letters of
  // its reading, a common character of a long syllable outweighed the two-character word beside
  // it (成+使得 over 城市+的, 握紧+天 over 我+今天).
  const int factor = characters == 1 || readingLength == 2 ? 10
                     : readingLength == 3                  ? 15
                     : readingLength == 4                  ? 30
                                                           : 50;
  return Saturated(power * factor + 5LL * count - (abbreviated ? 3000 : 0));
}

std::int32_t JoinedScore(std::int32_t first, std::int32_t second) {
  if (first < 0 || second < 0) return std::min(first, second);
  // 900 and 400 give 600. The product can pass 32 bits, hence the doubles; the root never exceeds
  // the larger score.
  return static_cast<std::int32_t>(std::sqrt(static_cast<double>(first) * static_cast<double>(second)));
}

void LatticeCell::KeepBest(std::int32_t newScore, std::int32_t word, std::u16string_view reading,
                           int characters) {
  // Equal scores keep the earlier word, so a user word has to beat the system word strictly, as
  // the system pass runs first.
  if (HasBest() && score >= newScore) return;
  bestWord = word;
  score = newScore;
  bestReading = std::u16string(reading);
  wordCount = 1;
  characterCount = static_cast<std::int16_t>(characters);
}

namespace {

// The entry a span's score stands for: the node's highest level, then its highest use count, the
// first of equals. A list's first entry is not its best (lists of words are sorted by
// characters), and the sentence must read the word it was scored by.
std::uint32_t BestEntry(const DictionaryBytes& bytes, std::uint32_t first, int depth) {
  const std::size_t size = 1 + 2 * static_cast<std::size_t>(depth);
  std::uint32_t best = first;
  std::uint8_t bestPriority = bytes.U8(first).value_or(chs::kListEnd);
  // Entries have a fixed size for the depth, 5 bytes for two characters; the bound stops before an
  // entry cut off by the end of the image.
  for (std::uint32_t entry = first + static_cast<std::uint32_t>(size); entry + size <= bytes.Size();
       entry += static_cast<std::uint32_t>(size)) {
    const std::uint8_t priority = bytes.U8(entry).value_or(chs::kListEnd);
    if (priority >= chs::kListEnd) break;
    if (priority > bestPriority) {
      best = entry;
      bestPriority = priority;
    }
  }
  return best;
}

}  // namespace

int SystemScoreVisitor::VisitWords(const Visit& visit) {
  if (!visit.cell) return 0;
  const std::uint32_t entry = BestEntry(store_.Bytes(), visit.entry, visit.depth);
  const std::uint8_t priority = store_.Bytes().U8(entry).value_or(chs::kListEnd);
  if (priority >= chs::kListEnd || !CountsTowardSentence(visit.depth, chs::Level(priority))) return 0;
  visit.cell->KeepBest(WordScore(chs::Level(priority), chs::UseCount(priority),
                                 static_cast<int>(visit.reading.size()), visit.abbreviated, visit.depth),
                       WordMark(entry, kSystemWord), visit.reading, visit.depth);
  return 0;
}

int UserScoreVisitor::VisitWords(const Visit& visit) {
  if (!visit.cell || visit.depth > 3 || store_.FirstWord(visit.node).IsEmpty()) return 0;
  visit.cell->KeepBest(WordScore(UserWordLevel(visit.depth), 0, static_cast<int>(visit.reading.size()),
                                 visit.abbreviated, visit.depth),
                       WordMark(visit.node, kUserWord), visit.reading, visit.depth);
  return 0;
}

Candidate SentenceLattice::BestPath() {
  ChineseSearchState& state = SearchState();
  if (keyCount == 0 || !state.system) return {};
  // The searches reach this lattice through the shared search state, so it has to stay published
  // until both have run.
  const PublishedLattice published(*this);
  SystemScoreVisitor systemScore(*state.system);
  SearchAllSpans(*state.system, systemScore);
  if (Cell(0, keyCount).HasBest()) return {};
  if (state.user) {
    UserScoreVisitor userScore(*state.user);
    SearchAllSpans(*state.user, userScore);
    if (Cell(0, keyCount).HasBest()) return {};
  }
  // Shorter spans are settled first, so both parts of a split are final when read. A cell holding
  // a dictionary word has a word count of 1 and a join has at least 2, so a join never replaces a
  // word.
  for (int length = 2; length <= keyCount; ++length) {
    for (int start = 0; start + length <= keyCount; ++start) {
      LatticeCell& target = Cell(start, length);
      // Three keys try 2+1 before 1+2; on a full tie the longer first part stays.
      for (int split = length - 1; split >= 1; --split) {
        const LatticeCell& first = Cell(start, split);
        const LatticeCell& second = Cell(start + split, length - split);
        if (!first.HasBest() || !second.HasBest()) continue;
        const std::int32_t score = JoinedScore(first.score, second.score);
        const int words = first.wordCount + second.wordCount;
        const int characters = first.characterCount + second.characterCount;
        const bool better =
            !target.HasBest() || words < target.wordCount ||
            (words == target.wordCount && characters < target.characterCount) ||
            (words == target.wordCount && characters == target.characterCount && score > target.score);
        if (!better) continue;
        target.bestWord = split;
        target.score = score;
        target.wordCount = static_cast<std::int16_t>(words);
        target.characterCount = static_cast<std::int16_t>(characters);
      }
    }
  }
  return Cell(0, keyCount).HasBest() ? Compose(0, keyCount - 1) : Candidate();
}

Candidate SentenceLattice::Compose(int first, int last) const {
  const int length = last - first + 1;
  if (first < 0 || length < 1 || last >= keyCount) return {};
  const LatticeCell& cell = cells[CellIndex(first, length)];
  if (cell.bestWord > 0) {
    // A split strictly inside the span makes both parts shorter, which ends the recursion. With
    // first 0, last 3 and split 1 the parts are keys 0 to 0 and 1 to 3.
    if (cell.bestWord >= length) return {};
    Candidate sentence = Compose(first, first + cell.bestWord - 1);
    const Candidate rest = Compose(first + cell.bestWord, last);
    sentence.word.Append(rest.word);
    sentence.reading += rest.reading;
    return sentence;
  }
  if (cell.bestWord == 0) return {};
  const ChineseSearchState& state = SearchState();
  const auto mark = static_cast<std::uint32_t>(cell.bestWord);
  const std::u16string reading = cell.bestReading.value_or(u"");
  // Both top bits are compared, as a system mark has the highest one set too.
  if ((mark & kUserWord) == kUserWord) {
    if (!state.user) return {};
    return Candidate(state.user->FirstWord(mark & kNodeMask), reading, kSentencePriority, 0, 0);
  }
  if (!state.system) return {};
  return Candidate(EntryWord(state.system->Bytes(), mark & kNodeMask, cell.characterCount), reading,
                   kSentencePriority, 0, 0);
}
