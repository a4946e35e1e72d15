/*
 * Reads a dictionary image as a trie addressed by byte offsets, with 0 standing for no node or no
 * entry. Nodes and children are parsed from the bytes at each call instead of being cached, so a
 * lookup sees changes made to the image. Exact steps use a binary search over the sorted child
 * codes, while range steps hand the selection to a shared helper. An unreadable node or child ends
 * or skips its branch.
 */
#include "engine/chinese/system_dictionary.h"

#include "engine/chinese/chs_format.h"
#include "engine/chinese/range_selection.h"
#include "platform/files/files.h"

void SystemDictionary::Walk(std::uint32_t offset, int minDepth, int maxDepth) {
  if (const auto node = Node(offset)) WalkNode(*node, minDepth, maxDepth);
}

// Visits a node before its children. Nodes above minDepth are passed through without a visit, and
// the descent stops at maxDepth, which also bounds the recursion.
void SystemDictionary::WalkNode(const SystemNode& node, int minDepth, int maxDepth) {
  if (node.depth >= minDepth && node.depth <= maxDepth) VisitFirstEntry(node.offset);
  if (node.depth >= maxDepth) return;
  for (std::uint32_t i = 0; i < node.childCount; ++i) {
    if (const auto child = ReadSystemChild(*bytes_, node, i)) WalkNode(*child, minDepth, maxDepth);
  }
}

std::uint32_t SystemDictionary::RootNode() const { return chs::kSystemRoot; }

// The probes read only the children's codes; the child found is then checked whole.
std::uint32_t SystemDictionary::FindChild(std::uint32_t offset, std::uint16_t code) {
  const auto node = Node(offset);
  if (!node) return 0;
  std::uint32_t lo = 0;
  std::uint32_t hi = node->childCount;
  // The search covers lo up to but not including hi. With five children the first probe is child
  // 2; a smaller code there moves lo to 3, a larger one moves hi to 2.
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    const auto w = bytes_->U16BigEndian(SystemChildOffset(*bytes_, *node, mid));
    if (!w) return 0;
    // The word that holds the code has other bits too, so it is masked before comparing.
    const std::uint16_t found = *w & chs::kSystemCodeMask;
    if (found == code) {
      const auto child = ReadSystemChild(*bytes_, *node, mid);
      return child ? child->offset : 0;
    }
    if (found < code) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return 0;
}

bool SystemDictionary::HasChildren(std::uint32_t offset) {
  const auto node = Node(offset);
  return node && node->childCount > 0;
}

int SystemDictionary::Depth(std::uint32_t offset) const {
  const auto node = Node(offset);
  return node ? node->depth : 0;
}

std::uint16_t SystemDictionary::Code(std::uint32_t offset) const {
  const auto node = Node(offset);
  return node ? node->code : 0;
}

std::uint32_t SystemDictionary::FirstWordEntry(std::uint32_t offset) {
  const auto node = Node(offset);
  // The root has depth 0 and no word list of its own.
  if (!node || node->depth == 0) return 0;
  const std::uint8_t first = bytes_->U8(node->listStart).value_or(chs::kListEnd);
  // An end mark means an empty list; the second test makes sure the whole entry lies inside the
  // image, not just its priority byte.
  if (first >= chs::kListEnd || !bytes_->Holds(node->listStart, node->EntrySize())) return 0;
  return node->listStart;
}

void SystemDictionary::ForEachChildInRanges(std::uint32_t offset, const SyllableRange* ranges, int count,
                                            const std::function<void(std::uint32_t)>& take) const {
  const auto node = Node(offset);
  if (!node || count <= 0) return;
  // Gives the selection a child's code by position, or nothing when that child cannot be read.
  const auto codeAt = [&](std::uint32_t position) -> std::optional<std::uint16_t> {
    const auto child = ReadSystemChild(*bytes_, *node, position);
    if (!child) return std::nullopt;
    return child->code;
  };
  SelectChildrenInRanges(node->childCount, {ranges, static_cast<std::size_t>(count)}, codeAt,
                         [&](std::uint32_t position) { take(SystemChildOffset(*bytes_, *node, position)); });
}

void SystemDictionary::ChildrenInRanges(std::vector<std::uint32_t>& out, std::uint32_t node,
                                        const SyllableRange* ranges, int count) {
  ForEachChildInRanges(node, ranges, count, [&](std::uint32_t child) { out.push_back(child); });
}

void SystemDictionary::SearchInitials(std::uint32_t node, const SyllableRange* ranges, int count,
                                      const std::function<void(std::uint32_t child)>& step) {
  ForEachChildInRanges(node, ranges, count, step);
}

CompactString SystemDictionary::FirstWord(std::uint32_t offset) {
  const std::uint32_t entry = FirstWordEntry(offset);
  if (entry == 0) return {};
  const auto node = Node(offset);
  // The node needs no check here: a nonzero entry means that it was read a moment ago.
  const std::u16string characters = ReadWordEntry(*bytes_, *node, entry).characters;
  return CompactString(characters.data(), characters.size());
}

std::uint32_t SystemDictionary::FindEntry(const SystemNode& node, std::u16string_view word) const {
  for (const std::uint32_t entry : WordEntryOffsets(*bytes_, node)) {
    if (EntryHolds(*bytes_, node, entry, word)) return entry;
  }
  return 0;
}

bool SystemDictionary::Flush() const {
  // Without a mapped base there is nothing to flush and the result is false. FlushViewOfFile
  // starts the writing of changed pages and does not wait for the disk.
  return bytes_->Base() && FlushViewOfFile(bytes_->Base(), bytes_->Size());
}
