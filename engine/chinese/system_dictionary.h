#pragma once
// The system dictionary chs.img as a store: a trie of syllables whose nodes hold word lists, with
// child tables sorted by code. Only the priority bytes and the order of a word list change.

#include "engine/chinese/dictionary_bytes.h"
#include "engine/chinese/dictionary_store.h"
#include "engine/chinese/system_nodes.h"

class SystemDictionary : public DictionaryStore {
 public:
  // Reads the bytes through the pointer on every call (the open-file entry, or a test's buffer).
  explicit SystemDictionary(const DictionaryBytes* bytes) : bytes_(bytes) {}

  void Walk(std::uint32_t node, int minDepth, int maxDepth) override;
  std::uint32_t RootNode() const override;
  std::uint32_t FindChild(std::uint32_t node, std::uint16_t code) override;
  bool HasChildren(std::uint32_t node) override;
  int Depth(std::uint32_t node) const override;
  std::uint16_t Code(std::uint32_t node) const override;
  std::uint32_t FirstWordEntry(std::uint32_t node) override;
  void ChildrenInRanges(std::vector<std::uint32_t>& out, std::uint32_t node, const SyllableRange* ranges,
                        int count) override;
  void SearchInitials(std::uint32_t node, const SyllableRange* ranges, int count,
                      const std::function<void(std::uint32_t child)>& step) override;
  CompactString FirstWord(std::uint32_t node) override;

  const DictionaryBytes& Bytes() const { return *bytes_; }
  std::optional<SystemNode> Node(std::uint32_t offset) const { return ReadSystemNode(*bytes_, offset); }
  // The offset of the first entry of the node's list that holds the word, 0 when none.
  std::uint32_t FindEntry(const SystemNode& node, std::u16string_view word) const;
  // Writes changed pages back to the file.
  bool Flush() const;

 private:
  void WalkNode(const SystemNode& node, int minDepth, int maxDepth);
  void ForEachChildInRanges(std::uint32_t node, const SyllableRange* ranges, int count,
                            const std::function<void(std::uint32_t)>& take) const;

  const DictionaryBytes* bytes_;
};
