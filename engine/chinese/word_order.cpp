/*
 * Puts the entries of one word list in order and packs the size of the first group into a node
 * byte. Single characters are sorted by priority and then adjusted at the top for particles.
 * Longer words are split by level into two groups, each sorted by characters, and the split point
 * is returned so that GroupByte can encode it.
 */
#include "engine/chinese/word_order.h"

#include <algorithm>

#include "engine/chinese/chs_format.h"

namespace {

bool IsQuestionParticle(char16_t c) { return c == u'吗' || c == u'嘛'; }
bool IsSentenceEnding(char16_t c) { return c == u'哦' || c == u'呢' || c == u'呀'; }

void OrderCharacters(std::vector<WordEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const WordEntry& a, const WordEntry& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.characters > b.characters;
  });
  // With 吗, A, B the first swap gives A, 吗, B and the second gives B, 吗, A, so the particle ends
  // up second.
  if (entries.size() >= 2 && IsQuestionParticle(entries[0].characters[0]) &&
      !IsQuestionParticle(entries[1].characters[0])) {
    std::swap(entries[0], entries[1]);
    if (entries.size() >= 3 && !IsQuestionParticle(entries[2].characters[0]))
      std::swap(entries[0], entries[2]);
  }
  if (entries.size() >= 2 && IsSentenceEnding(entries[0].characters[0])) std::swap(entries[0], entries[1]);
}

}  // namespace

bool InFirstGroup(int depth, int level) {
  if (depth == 2) return level >= 3;
  if (depth == 3) return level >= 1;
  return depth >= 4;
}

std::size_t OrderWordEntries(int depth, std::vector<WordEntry>& entries) {
  if (depth <= 1) {
    OrderCharacters(entries);
    return 0;
  }
  const auto byCharacters = [](const WordEntry& a, const WordEntry& b) {
    if (a.characters != b.characters) return a.characters < b.characters;
    return a.priority < b.priority;
  };
  // For depth 2, levels 3, 0, 4 split into 3, 4 and then 0, and 2 is returned.
  const auto second = std::stable_partition(entries.begin(), entries.end(), [depth](const WordEntry& entry) {
    return InFirstGroup(depth, chs::Level(entry.priority));
  });
  // The two ranges are sorted separately so that no entry crosses the group boundary.
  std::stable_sort(entries.begin(), second, byCharacters);
  std::stable_sort(second, entries.end(), byCharacters);
  return static_cast<std::size_t>(second - entries.begin());
}

std::uint8_t GroupByte(std::uint8_t byte3, std::size_t firstGroup) {
  // The index of the group's last entry is stored, not its size: 5 entries give 4, while 0 and 1
  // both give 0. Larger groups are capped at the mask, so they can't spill into the kept bits.
  const std::size_t last = firstGroup == 0 ? 0 : std::min<std::size_t>(firstGroup - 1, chs::kGroupMask);
  return static_cast<std::uint8_t>((byte3 & ~chs::kGroupMask) | last);
}
