#pragma once
// The nodes of the chs.img word trie, read with every offset checked against the file: a node
// whose header or child table would leave the file reads as absent, and word entries are read
// only while they lie inside it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/chinese/dictionary_bytes.h"

struct SystemNode {
  std::uint32_t offset = 0;
  std::uint16_t code = 0;
  int depth = 0;
  std::uint32_t childCount = 0;
  std::uint32_t listStart = 0;
  bool leaf = false;  // no child table; byte 2 holds the number of entries minus 1
  std::uint8_t byte2 = 0;
  std::uint8_t byte3 = 0;

  std::size_t EntrySize() const { return 1 + 2 * static_cast<std::size_t>(depth); }
  // Size minus 1 of the first group of a depth 2+ list, from byte 3.
  int FirstGroupLast() const;
};

struct WordEntry {
  std::uint8_t priority = 0;
  std::u16string characters;
  bool operator==(const WordEntry&) const = default;
};

std::optional<SystemNode> ReadSystemNode(const DictionaryBytes& bytes, std::uint32_t offset);
// The offset of the child at a position of the table, 0 when unreadable.
std::uint32_t SystemChildOffset(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t position);
// A child that can be followed: readable, one level deeper and after its parent, so that a damaged
// offset can neither loop back to an ancestor nor leave the file.
std::optional<SystemNode> ReadSystemChild(const DictionaryBytes& bytes, const SystemNode& node,
                                          std::uint32_t position);

// The offsets of the entries of a word list, up to its end marker or the end of the file.
std::vector<std::uint32_t> WordEntryOffsets(const DictionaryBytes& bytes, const SystemNode& node);
WordEntry ReadWordEntry(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t entry);
void WriteWordEntry(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t entry,
                    const WordEntry& word);
// True when the entry's characters are the word (the word has the node's depth).
bool EntryHolds(const DictionaryBytes& bytes, const SystemNode& node, std::uint32_t entry,
                std::u16string_view word);
