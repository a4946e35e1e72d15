/*
 * Decides, node by node, whether a search has reached the wanted word and what to do there. Nodes
 * whose depth differs from the word's length are passed over. The system visitors share
 * MatchingEntry to find the entry, then read or rewrite its priority byte, while the user visitors
 * share ForEachMatch and differ in whether they stop at a match.
 */
#include "engine/chinese/word_visitors.h"

#include "engine/chinese/chs_format.h"
#include "engine/chinese/dictionary_write_lock.h"
#include "engine/chinese/priority_rewrite.h"

std::uint32_t KnownWordVisitor::MatchingEntry(const Visit& visit) const {
  if (visit.depth != static_cast<int>(word_.size())) return 0;
  const auto node = store_.Node(visit.node);
  return node ? store_.FindEntry(*node, word_) : 0;
}

int KnownWordVisitor::VisitWords(const Visit& visit) { return MatchingEntry(visit) != 0 ? 1 : 0; }

int PriorityVisitor::VisitWords(const Visit& visit) {
  const std::uint32_t entry = MatchingEntry(visit);
  if (entry == 0) return 0;
  level = chs::Level(store_.Bytes().U8(entry).value_or(0));
  return 1;
}

int SetPriorityVisitor::VisitWords(const Visit& visit) {
  const std::uint32_t entry = MatchingEntry(visit);
  if (entry == 0) return 0;
  // Another process may be reordering the same list: an unguarded read-sort-write could lose or
  // repeat its entries.
  const DictionaryWriteLock lock;
  if (!lock.Held()) return 1;
  const std::uint8_t priority = store_.Bytes().U8(entry).value_or(0);
  // The new priority goes in before the reordering, since the list's order depends on it.
  store_.Bytes().WriteU8(entry, raise_ ? RaisedPriority(priority, visit.depth) : PriorityWithLevel(level_));
  ReorderWordList(store_, visit.node);
  store_.Flush();
  return 1;
}

void UserWordVisitor::ForEachMatch(const Visit& visit, const std::function<bool(std::uint32_t block)>& act) {
  if (visit.depth != static_cast<int>(word_.size())) return;
  store_.ForEachBlock(visit.node, [&](std::uint32_t block) {
    // A block with other characters yields true and the walk goes on; act runs only on a match,
    // and its answer decides whether to continue.
    return store_.BlockCharacters(block, visit.depth) != word_ || act(block);
  });
}

int UserWordVisitor::VisitWords(const Visit& visit) {
  bool found = false;
  ForEachMatch(visit, [&](std::uint32_t) {
    found = true;
    // One match settles the question, so the walk stops here.
    return false;
  });
  return found ? 1 : 0;
}

int DeleteWordVisitor::VisitWords(const Visit& visit) {
  ForEachMatch(visit, [&](std::uint32_t block) {
    store_.DeleteBlock(block, visit.depth);
    deleted = true;
    return true;
  });
  // Returning 0 even after a deletion reports no hit, so the search goes on to the word's other
  // syllable paths.
  return 0;
}
