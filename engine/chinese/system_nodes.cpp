/*
 * Decodes trie nodes and their word entries from raw dictionary bytes, and writes entries back in
 * place. ReadSystemNode turns a four-byte header into a SystemNode, which the other functions use
 * to find children through the offset table or entries through listStart. The node's depth fixes
 * the entry size, so an entry offset must be paired with the node it came from.
 */
#include "engine/chinese/system_nodes.h"

#include "engine/chinese/chs_format.h"

// Below depth 2, a node with children uses byte 3 as the high byte of its table length, so no
// group size is read from it.
int SystemNode::FirstGroupLast() const { return depth >= 2 ? byte3 & chs::kGroupMask : 0; }

std::optional<SystemNode> ReadSystemNode(const DictionaryBytes& bytes, std::uint32_t offset) {
  const auto w = bytes.U16BigEndian(offset);
  const auto l = bytes.U16(offset + 2);
  if (!w || !l) return std::nullopt;
  SystemNode node;
  node.offset = offset;
  node.code = *w & chs::kSystemCodeMask;
  node.depth = (*w >> chs::kSystemDepthShift) & 0xF;
  node.byte2 = static_cast<std::uint8_t>(*l);
  node.byte3 = static_cast<std::uint8_t>(*l >> 8);
  node.leaf = (node.byte3 & chs::kLeafFlag) != 0;
  if (node.leaf) {
    node.listStart = offset + 4;
    return node;
  }
  const std::uint32_t tableLength = node.depth > 1 ? node.byte2 : *l;
  if (tableLength < 3) return std::nullopt;
  // The length counts 3 bytes beyond the child offsets: 9 gives (9 - 3) / 3 = 2 children, whose
  // offsets fill bytes 4 to 9, and the list starts at offset + 10.
  node.childCount = (tableLength - 3) / 3;
  node.listStart = offset + tableLength + 1;
  if (!bytes.Holds(offset + 4, 3 * std::size_t{node.childCount})) return std::nullopt;
  return node;
}

std::uint32_t SystemChildOffset(const DictionaryBytes& bytes, const SystemNode& node,
                                std::uint32_t position) {
  if (position >= node.childCount) return 0;
  return bytes.U24(node.offset + 4 + 3 * std::size_t{position}).value_or(0);
}

std::optional<SystemNode> ReadSystemChild(const DictionaryBytes& bytes, const SystemNode& node,
                                          std::uint32_t position) {
  const std::uint32_t offset = SystemChildOffset(bytes, node, position);
  // An unreadable child offset arrives as 0, which is never above a node's offset, so this test
  // rejects it too.
  if (offset <= node.offset) return std::nullopt;
  auto child = ReadSystemNode(bytes, offset);
  if (!child || child->depth != node.depth + 1) return std::nullopt;
  return child;
}

std::vector<std::uint32_t> WordEntryOffsets(const DictionaryBytes& bytes, const SystemNode& node) {
  std::vector<std::uint32_t> entries;
  if (node.depth == 0) return entries;
  const std::size_t size = node.EntrySize();
  // A leaf whose byte 2 is 4 yields at most 5 entries. For other nodes the file size is just a
  // loose cap: the end marker or Holds ends the loop.
  const std::size_t limit = node.leaf ? std::size_t{node.byte2} + 1 : bytes.Size();
  for (std::size_t entry = node.listStart; entries.size() < limit && bytes.Holds(entry, size);
       entry += size) {
    if (*bytes.U8(entry) >= chs::kListEnd) break;
    entries.push_back(static_cast<std::uint32_t>(entry));
  }
  return entries;
}

WordEntry ReadWordEntry(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t entry) {
  WordEntry word;
  word.priority = bytes.U8(entry).value_or(0);
  for (int i = 0; i < node.depth; ++i) word.characters.push_back(bytes.U16(entry + 1 + 2 * i).value_or(0));
  return word;
}

void WriteWordEntry(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t entry,
                    const WordEntry& word) {
  bytes.WriteU8(entry, word.priority);
  // The count comes from the node, so word.characters must hold at least node.depth characters.
  for (int i = 0; i < node.depth; ++i) bytes.WriteU16(entry + 1 + 2 * i, word.characters[i]);
}

bool EntryHolds(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t entry,
                std::u16string_view word) {
  if (word.size() != static_cast<std::size_t>(node.depth)) return false;
  for (int i = 0; i < node.depth; ++i) {
    // An unreadable character is an empty optional, which compares unequal, so it counts as a
    // mismatch.
    if (bytes.U16(entry + 1 + 2 * i) != word[i]) return false;
  }
  return true;
}
