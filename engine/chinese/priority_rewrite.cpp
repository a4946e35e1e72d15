#include "engine/chinese/priority_rewrite.h"

#include <algorithm>
#include <vector>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/word_order.h"

std::uint8_t PriorityWithLevel(int level) { return chs::Priority(std::clamp(level, 0, 7), 0); }

// A word climbs to level 3 on first use and then one level for every few uses; single characters
// climb one level further than words. Beyond that only the use count grows.
std::uint8_t RaisedPriority(std::uint8_t priority, int depth) {
  const int level = chs::Level(priority);
  const int count = chs::UseCount(priority);
  const int topLevel = depth == 1 ? 5 : 4;
  if (level < 3) return chs::Priority(3, 0);
  if (level < topLevel) {
    const int usesToClimb = level == 3 ? 1 : 2;
    if (count >= usesToClimb) return chs::Priority(level + 1, 0);
  }
  return chs::Priority(level, std::min(count + 1, 15));
}

void ReorderWordList(SystemDictionary& store, std::uint32_t offset) {
  const auto node = store.Node(offset);
  if (!node || node->depth == 0) return;
  const DictionaryBytes& bytes = store.Bytes();
  const std::vector<std::uint32_t> positions = WordEntryOffsets(bytes, *node);
  std::vector<WordEntry> entries;
  for (const std::uint32_t entry : positions) entries.push_back(ReadWordEntry(bytes, *node, entry));
  const std::size_t firstGroup = OrderWordEntries(node->depth, entries);
  for (std::size_t i = 0; i < entries.size(); ++i) WriteWordEntry(bytes, *node, positions[i], entries[i]);
  if (node->depth >= 2) bytes.WriteU8(offset + 3, GroupByte(node->byte3, firstGroup));
}
