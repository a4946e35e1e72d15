/*
 * Turns the dictionary nodes a search reaches into hits for the collector in the shared search
 * state; with no collector set, a visit does nothing. Each hit's reading is registered first,
 * because the hit stores only its index. System words carry the level and use count from their
 * entry, user words a level set by their length, and continuations a fixed level with the context
 * character cut off.
 */
#include "engine/chinese/candidate_visitors.h"

#include <algorithm>

#include "engine/chinese/candidate_collector.h"
#include "engine/chinese/chs_format.h"
#include "engine/chinese/search_state.h"

namespace {

// Entries a whole list may offer; an abbreviated syllable offers only the first group.
constexpr std::size_t kAllEntries = 4095;

bool InFirstGroup(int depth, int level) {
  return depth > 3 || (depth == 2 && level >= 3) || (depth == 3 && level >= 1);
}

// Length 2 gives 5, lengths 1, 3 and 4 give 4, and five or more give 1, so long user words rank
// below the short ones.
int UserWordLevel(int depth) {
  if (depth == 2) return 5;
  return depth >= 5 ? 1 : 4;
}

DictionaryHit MakeHit(std::u16string_view word, std::uint16_t reading, int level, int rank) {
  DictionaryHit hit;
  hit.word = CompactString(word.data(), word.size());
  hit.readingIndex = reading;
  hit.level = static_cast<std::uint8_t>(level);
  hit.rank = static_cast<std::uint8_t>(rank);
  return hit;
}

}  // namespace

int SystemCandidateVisitor::VisitWords(const Visit& visit) {
  CandidateCollector* collector = SearchState().collector;
  const auto node = store_.Node(visit.node);
  if (!collector || !node || node->depth == 0) return 0;
  const DictionaryBytes& bytes = store_.Bytes();
  const std::vector<std::uint32_t> entries = WordEntryOffsets(bytes, *node);
  std::size_t offered = kAllEntries;
  // The sum is a count of entries. With FirstGroupLast 5 at depth 2, a first level of 3 offers
  // entries 0 to 5 and a first level of 2 offers 0 to 4.
  if (visit.abbreviated && !entries.empty()) {
    const int firstLevel = chs::Level(bytes.U8(entries.front()).value_or(0));
    offered =
        (InFirstGroup(node->depth, firstLevel) ? 1 : 0) + static_cast<std::size_t>(node->FirstGroupLast());
  }
  // Equal lengths mean one typed key for each letter of the reading. The bonus below then lifts
  // level 5 at depth 3 to 6, adds nothing at depth 2, and stops at 7.
  const bool spelledInFull = static_cast<int>(visit.reading.size()) == visit.end;
  for (std::size_t i = 0; i < std::min(offered, entries.size()); ++i) {
    const WordEntry entry = ReadWordEntry(bytes, *node, entries[i]);
    int level = chs::Level(entry.priority);
    // Ends the list instead of skipping one entry: levels 7, 6, 4, 5 offer only the first two
    // words.
    if (node->depth == 1 && visit.completion && level < 5) break;
    // A word whose syllables were all spelled out from its first key is what was meant.
    if (spelledInFull && node->depth > 1) level = std::min(level + node->depth - 2, 7);
    const std::uint16_t reading = collector->AddReading(visit.reading);
    collector->Add(MakeHit(entry.characters, reading, level, chs::UseCount(entry.priority)), visit.end,
                   keyCount_, visit.completion, false);
  }
  return 0;
}

int UserCandidateVisitor::VisitWords(const Visit& visit) {
  CandidateCollector* collector = SearchState().collector;
  if (!collector) return 0;
  // A match of five or more characters also offers every longer user word below it.
  if (visit.depth > 4) {
    // Recursion reaches the whole subtree, since each child is deeper still, and a zero offset
    // ends the siblings. The copied visit keeps the reading and end of the match, so longer words
    // are offered for the same keys, ahead of the match's own words.
    for (std::uint32_t child = store_.FirstChild(visit.node); child != 0; child = store_.NextSibling(child)) {
      Visit deeper = visit;
      deeper.entry = store_.FirstWordEntry(child);
      deeper.node = child;
      deeper.depth = visit.depth + 1;
      VisitWords(deeper);
    }
  }
  store_.ForEachBlock(visit.node, [&](std::uint32_t block) {
    const std::u16string word = store_.BlockCharacters(block, visit.depth);
    // A deleted word can still have a block in the store, so deletion is checked here for each
    // word.
    if (!UserDictionary::IsDeleted(word)) {
      const std::uint16_t reading = collector->AddReading(visit.reading);
      collector->Add(MakeHit(word, reading, UserWordLevel(visit.depth), 0), visit.end, keyCount_,
                     visit.completion, false);
    }
    return true;
  });
  return 0;
}

int ContinuationVisitor::VisitWords(const Visit& visit) {
  CandidateCollector* collector = SearchState().collector;
  const auto node = store_.Node(visit.node);
  if (!collector || !node || node->depth != 2) return 0;
  // The reading of the continuation alone: from the second syllable's capital on.
  const auto second = std::find_if(visit.reading.begin() + std::min<std::size_t>(1, visit.reading.size()),
                                   visit.reading.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
  // For NiHao the search starts at index 1 and stops at H, leaving Hao. Starting at 1 skips the
  // first syllable's capital; with no second capital the reading is empty.
  const std::u16string_view reading(second, visit.reading.end());
  const DictionaryBytes& bytes = store_.Bytes();
  for (const std::uint32_t offset : WordEntryOffsets(bytes, *node)) {
    const WordEntry entry = ReadWordEntry(bytes, *node, offset);
    // The node is reached by its syllables, which other characters can share, so the first
    // character must equal the context.
    if (entry.characters.size() != 2 || entry.characters[0] != context_) continue;
    const std::uint16_t index = collector->AddReading(reading);
    // Only the second character is offered. The end position is passed as the key count too, so
    // the continuation counts as covering all the keys.
    collector->Add(MakeHit(std::u16string_view(entry.characters).substr(1), index, 7, 0), visit.end,
                   visit.end, false, true);
  }
  return 0;
}
