/*
 * Finds dictionary words that begin with a given context and offers the units that follow it as
 * candidates. The context is turned into a lattice, a search over the system dictionary runs along
 * it from the root, and a visitor reads the word list of each node the search hands it. The
 * lattice and the dictionary reach the search through the shared search state, so both must be in
 * place before it starts. Hits gather in the caller's vector and are ordered by priority at the
 * end.
 */
#include "engine/chinese/associations.h"

#include <algorithm>

#include "engine/chinese/chs_format.h"
#include "engine/chinese/lattice_search.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"
#include "engine/chinese/system_dictionary.h"
#include "engine/core/candidate_list.h"

namespace {

class AssociationVisitor : public WordVisitor {
 public:
  AssociationVisitor(SystemDictionary& store, std::u16string_view context, std::vector<Candidate>& out)
      : store_(store), context_(context), out_(out) {}

  int VisitWords(const Visit& visit) override {
    const auto node = store_.Node(visit.node);
    if (!node) return 0;
    const std::vector<WordEntry> entries = Entries(*node);
    if (entries.empty()) return 0;
    // Entry 0 stands outside both sorted groups, so it is tested alone, and its candidate gets an
    // empty reading.
    if (Continues(entries[0])) Add(entries[0], false);
    // Each group is sorted by characters, so the words that begin with the context are one run.
    const std::size_t firstGroupEnd =
        std::min<std::size_t>(static_cast<std::size_t>(node->FirstGroupLast()) + 1, entries.size());
    ScanGroup(entries, 1, firstGroupEnd);
    ScanGroup(entries, firstGroupEnd, entries.size());
    return 0;
  }

 private:
  // A list with a child table ends where its first child begins; the end marker and the end of the
  // file bound it too.
  std::vector<WordEntry> Entries(const SystemNode& node) const {
    std::vector<std::uint32_t> offsets = WordEntryOffsets(store_.Bytes(), node);
    if (const std::uint32_t firstChild = SystemChildOffset(store_.Bytes(), node, 0);
        firstChild > node.listStart) {
      // With a list at 100, a first child at 130 and entries of 10 bytes, 3 entries remain.
      const std::size_t count = (firstChild - node.listStart) / node.EntrySize();
      if (offsets.size() > count) offsets.resize(count);
    }
    std::vector<WordEntry> entries;
    for (const std::uint32_t offset : offsets) entries.push_back(ReadWordEntry(store_.Bytes(), node, offset));
    return entries;
  }

  bool Continues(const WordEntry& entry) const {
    // Strictly longer, so the context itself is no hit and the rest that Add cuts off is never
    // empty.
    return entry.characters.size() > context_.size() && entry.characters.starts_with(context_);
  }

  void Add(const WordEntry& entry, bool withReading) {
    const std::u16string rest = entry.characters.substr(context_.size());
    const auto level = static_cast<std::uint8_t>(chs::Level(entry.priority));
    out_.emplace_back(CompactString(rest.data(), rest.size()), withReading ? std::u16string_view(rest) : u"",
                      level, 0, 0);
  }

  void ScanGroup(const std::vector<WordEntry>& entries, std::size_t begin, std::size_t end) {
    std::size_t lo = begin;
    std::size_t hi = end;
    // Needs a non-empty context, which CollectAssociations ensures.
    const char16_t first = context_[0];
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const char16_t found = entries[mid].characters[0];
      // The halving compares first characters only, so it may land anywhere in a run wider than
      // the wanted words; the run is walked both ways from mid and AddIfContinues checks the whole
      // context.
      if (found == first) {
        for (std::size_t i = mid; i > begin && entries[i - 1].characters[0] == first; --i)
          AddIfContinues(entries[i - 1]);
        for (std::size_t i = mid; i < end && entries[i].characters[0] == first; ++i)
          AddIfContinues(entries[i]);
        return;
      }
      if (found < first) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
  }

  void AddIfContinues(const WordEntry& entry) {
    if (Continues(entry)) Add(entry, true);
  }

  SystemDictionary& store_;
  std::u16string context_;
  std::vector<Candidate>& out_;
};

}  // namespace

void CollectAssociations(std::vector<Candidate>& out, std::u16string_view context) {
  // Cleared before the checks, so an early return leaves no old candidates; `context` must
  // therefore not view text held by `out`.
  out.clear();
  ChineseSearchState& state = SearchState();
  if (context.empty() || !state.system || context.size() > SentenceLattice::kMaxKeys) return;
  state.completionExtent = 255;
  SentenceLattice lattice = SentenceLattice::BuildFromWord(context, state.system->Bytes(), state.characters);
  state.lattice = &lattice;
  AssociationVisitor visitor(*state.system, context, out);
  const ScopedVisitor visiting(*state.system, visitor);
  SearchPath(*state.system, 0, state.system->RootNode());
  // The lattice is a local, so the shared pointer is reset before it goes out of scope.
  state.lattice = nullptr;
  // Stable, so candidates that compare equal keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(), CandidateByPriority);
}
