#pragma once
// The one interface through which the searches walk either Chinese dictionary: the system
// dictionary chs.img and the user dictionary chs_user_dic.bin. Nodes are file offsets; 0 is none.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/api/compact_string.h"

// A run of syllable indices, first and last included.
struct SyllableRange {
  std::uint16_t first = 0;
  std::uint16_t last = 0;
  bool Holds(std::uint16_t code) const { return code >= first && code <= last; }
};

struct LatticeCell;

// Looks at the word list of a node a search reached; nonzero stops the search.
class WordVisitor {
 public:
  struct Visit {
    std::uint32_t entry = 0;
    std::uint32_t node = 0;
    int depth = 0;
    std::u16string_view reading = {};
    int end = 0;
    bool completion = false;
    LatticeCell* cell = nullptr;
    bool abbreviated = false;
  };
  virtual ~WordVisitor() = default;
  virtual int VisitWords(const Visit& visit) = 0;
};

class DictionaryStore {
 public:
  virtual ~DictionaryStore() = default;

  // Visits the first word entry of every node from min to max depth below node (node included).
  virtual void Walk(std::uint32_t node, int minDepth, int maxDepth) = 0;
  virtual std::uint32_t RootNode() const = 0;
  virtual std::uint32_t FindChild(std::uint32_t node, std::uint16_t code) = 0;
  virtual bool HasChildren(std::uint32_t node) = 0;
  virtual int Depth(std::uint32_t node) const = 0;
  virtual std::uint16_t Code(std::uint32_t node) const = 0;
  virtual std::uint32_t FirstWordEntry(std::uint32_t node) = 0;
  // Appends every child whose code lies in one of the (ascending, disjoint) ranges.
  virtual void ChildrenInRanges(std::vector<std::uint32_t>& out, std::uint32_t node,
                                const SyllableRange* ranges, int count) = 0;
  // Runs one step of the initials search on every child in the ranges, in the store's order.
  virtual void SearchInitials(std::uint32_t node, const SyllableRange* ranges, int count,
                              const std::function<void(std::uint32_t child)>& step) = 0;
  virtual CompactString FirstWord(std::uint32_t node) = 0;

  // The visitor of the search running now; none outside a search, and then nothing is visited.
  WordVisitor* Visitor() const { return visitor_; }

 protected:
  void VisitFirstEntry(std::uint32_t node) {
    const std::uint32_t entry = FirstWordEntry(node);
    if (entry != 0 && visitor_) visitor_->VisitWords({.entry = entry, .node = node, .depth = Depth(node)});
  }

 private:
  friend class ScopedVisitor;
  WordVisitor* visitor_ = nullptr;
};

// Lends a visitor to a store for the span of one search. Visitors live on the searching
// function's stack, so the store must never keep one past the search that set it.
class ScopedVisitor {
 public:
  ScopedVisitor(DictionaryStore& store, WordVisitor& visitor) : store_(store), outer_(store.visitor_) {
    store.visitor_ = &visitor;
  }
  ~ScopedVisitor() { store_.visitor_ = outer_; }
  ScopedVisitor(const ScopedVisitor&) = delete;
  ScopedVisitor& operator=(const ScopedVisitor&) = delete;

 private:
  DictionaryStore& store_;
  WordVisitor* outer_;
};
