#pragma once
// The user dictionary chs_user_dic.bin as a store: a trie of 17-byte nodes linked by file offsets,
// each node holding a chain of word blocks. The file is written by other processes too, so every
// link is tested when it is followed and a damaged one is read as cut. Only a writer that holds the
// write lock and has mapped the whole file mends the damaged links it meets in place: a reader's
// view may be older than the file, and what looks damaged to it may be another process's words.

#include <functional>
#include <string>

#include "engine/chinese/dictionary_bytes.h"
#include "engine/chinese/dictionary_store.h"

class UserDictionary : public DictionaryStore {
 public:
  explicit UserDictionary(const DictionaryBytes* bytes) : bytes_(bytes) {}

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

  std::uint32_t Parent(std::uint32_t node) const;
  std::uint32_t FirstChild(std::uint32_t node);
  std::uint32_t NextSibling(std::uint32_t node);
  std::uint32_t LastChild(std::uint32_t node);
  // previous: the last byte of the node or block that links to it, which it must come after.
  bool ValidateWordBlock(std::uint32_t block, std::uint32_t previous, int depth) const;

  // Calls visit for each block of the node's chain, deleted ones included, until it returns false.
  void ForEachBlock(std::uint32_t node, const std::function<bool(std::uint32_t block)>& visit);
  std::u16string BlockCharacters(std::uint32_t block, int depth) const;
  static bool IsDeleted(std::u16string_view characters);
  // Marks a block deleted (all its characters 0); it stays in the chain.
  void DeleteBlock(std::uint32_t block, int depth) const;

  // While allowed, links found damaged are cut or relinked in the file as well.
  void AllowRepairs(bool allowed) { repairs_ = allowed; }

  // The end of the last node or word block reachable from the root, its links read against the
  // whole mapped file rather than the used size (which may be what is damaged). Writes nothing.
  std::uint32_t ReachableEnd();

  // Bytes in use: the used size, but never more than is mapped.
  std::uint32_t Limit() const;
  const DictionaryBytes& Bytes() const { return *bytes_; }

 private:
  bool NodeFits(std::uint32_t node) const;
  std::uint32_t Link(std::uint32_t node, int field) const;
  void SetLink(std::uint32_t node, int field, std::uint32_t value) const;
  bool ValidChild(std::uint32_t node, std::uint32_t child) const;
  void ForEachChild(std::uint32_t node, const std::function<void(std::uint32_t)>& visit);
  void WalkNode(std::uint32_t node, int minDepth, int maxDepth);
  void SurveyBelow(std::uint32_t node, std::vector<bool>& seen, std::uint32_t& end);

  const DictionaryBytes* bytes_;
  bool repairs_ = false;
  bool wholeFile_ = false;  // links are read against the mapped size, not the used size
};
