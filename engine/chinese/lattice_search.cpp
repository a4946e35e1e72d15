/*
 * Walks a dictionary store in step with the current lattice in SearchState, going down one node
 * per syllable and handing the word entries it reaches to the store's visitor. The lattice must be
 * set before a walk starts, or the walk returns at once; a visitor must be lent too, or nodes are
 * passed without being looked at. LatticeSearch recurses over cells of differing lengths and tries
 * completions at each position, while SearchPath takes one key per node and leaves the subtree to
 * Walk. The initials search follows the key ranges instead of the cells.
 */
#include "engine/chinese/lattice_search.h"

#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"
#include "engine/chinese/syllable_text.h"
#include "engine/chinese/system_dictionary.h"

namespace {

// Syllable letters come from chs.img whichever store is walked: the user file keeps only indices.
std::string Letters(std::uint16_t syllable) {
  const ChineseSearchState& state = SearchState();
  if (!state.system) return {};
  return SyllableLetters(state.system->Bytes(), state.syllables, syllable);
}

// Offers the words whose last syllable is only partly typed. For "zhongg" at position 5 one key
// remains, so tailRanges[0] applies; a child "guo" adds one letter to the reading, but end becomes
// 5 + 3 = 8, beyond the six keys. The visitor's answer is dropped, so a completion can't stop the
// search.
void VisitCompletions(DictionaryStore& store, const SentenceLattice& lattice, int position,
                      std::uint32_t node, const std::u16string& reading) {
  const int remaining = lattice.keyCount - position;
  // At the end of the keys remaining is 0, and returning here keeps the index remaining - 1 from
  // going below zero.
  if (!lattice.flag || remaining < 1 || remaining > SentenceLattice::kTailLengths) return;
  const int rangeCount = lattice.tailRangeCount[remaining - 1];
  if (rangeCount == 0) return;
  std::vector<std::uint32_t> children;
  store.ChildrenInRanges(children, node, lattice.tailRanges[remaining - 1].data(), rangeCount);
  for (const std::uint32_t child : children) {
    const std::uint32_t entry = store.FirstWordEntry(child);
    if (entry == 0 || !store.Visitor()) continue;
    const std::string letters = Letters(store.Code(child));
    const std::u16string completed =
        reading + CapitalisedLetters(letters, static_cast<std::size_t>(remaining));
    store.Visitor()->VisitWords({.entry = entry,
                                 .node = child,
                                 .depth = store.Depth(child),
                                 .reading = completed,
                                 .end = position + static_cast<int>(letters.size()),
                                 .completion = true});
  }
}

}  // namespace

bool SearchFromStart(DictionaryStore& store) {
  bool stop = false;
  return LatticeSearch(store, 0, 0, store.RootNode(), u"", 0, stop);
}

bool SearchEachStart(DictionaryStore& store) {
  const SentenceLattice* lattice = SearchState().lattice;
  if (!lattice) return false;
  bool stopped = false;
  for (int origin = 0; origin < lattice->keyCount; ++origin) {
    bool stop = false;
    // The call stands before `|| stopped`, so a stop at one origin doesn't skip the later ones;
    // each origin also gets a fresh stop flag.
    stopped = LatticeSearch(store, origin, origin, store.RootNode(), u"", 0, stop) || stopped;
  }
  return stopped;
}

// Depth first: node is where the syllables chosen for the keys from origin up to position lead.
// "xian" can go down by "xi" and then "an", or by "xian" in one step; both report the cell of
// origin 0, length 4.
bool LatticeSearch(DictionaryStore& store, int origin, int position, std::uint32_t node,
                   const std::u16string& reading, int changed, bool& stop) {
  if (stop) return true;
  SentenceLattice* lattice = SearchState().lattice;
  if (!lattice) return false;
  VisitCompletions(store, *lattice, position, node, reading);
  const int keys = lattice->keyCount;
  for (int end = position; end < keys; ++end) {
    // Copied: a visitor may write into the lattice's cells.
    const std::vector<std::uint16_t> syllables = lattice->Cell(position, end - position + 1).syllables;
    for (const std::uint16_t syllable : syllables) {
      const std::uint32_t child = store.FindChild(node, syllable);
      if (child == 0) continue;
      const std::string letters = Letters(syllable);
      // The count is carried down the path, so the limit holds for all its syllables together, not
      // for each one.
      const int changedHere = changed + lattice->Substitutions(position, letters);
      if (changedHere > SentenceLattice::kMaxChangedLetters) continue;
      const std::u16string extended = reading + CapitalisedLetters(letters);
      const std::uint32_t entry = store.FirstWordEntry(child);
      if (entry != 0 && store.Visitor()) {
        const int visited =
            store.Visitor()->VisitWords({.entry = entry,
                                         .node = child,
                                         .depth = store.Depth(child),
                                         .reading = extended,
                                         .end = end + 1,
                                         .cell = &lattice->Cell(origin, end - origin + 1),
                                         .abbreviated = end == position && position != keys - 1});
        if (visited != 0) {
          stop = true;
          return true;
        }
      }
      // Runs even when child has no words of its own, since longer words may lie below it.
      if (LatticeSearch(store, origin, end + 1, child, extended, changedHere, stop)) return true;
    }
  }
  return false;
}

void SearchPath(DictionaryStore& store, int position, std::uint32_t node) {
  const SentenceLattice* lattice = SearchState().lattice;
  if (!lattice) return;
  if (position == lattice->keyCount) {
    const int extent = SearchState().completionExtent;
    store.Walk(node, lattice->keyCount + 1, lattice->keyCount + extent + 1);
    return;
  }
  // Copied because Walk, deeper in the recursion, can run a visitor that writes into the cells.
  const std::vector<std::uint16_t> readings = lattice->cells[lattice->CellIndex(position, 1)].syllables;
  for (const std::uint16_t reading : readings) {
    if (const std::uint32_t child = store.FindChild(node, reading)) SearchPath(store, position + 1, child);
  }
}

void InitialsSearch(DictionaryStore& store) {
  const SentenceLattice* lattice = SearchState().lattice;
  if (!lattice || lattice->keyCount < 2) return;
  std::u16string reading;
  InitialsStep(store, 0, store.RootNode(), reading, 0);
}

// For keys "zg", zhong and guo give the reading "ZG", depth 2 and end 5 + 3 = 8: the depth is
// taken from the reading's one letter per syllable, while letters sums the full spellings.
void InitialsStep(DictionaryStore& store, int position, std::uint32_t node, std::u16string& reading,
                  int letters) {
  const SentenceLattice* lattice = SearchState().lattice;
  if (!lattice) return;
  if (position == lattice->keyCount) {
    const std::uint32_t entry = store.FirstWordEntry(node);
    if (entry != 0 && store.Visitor()) {
      store.Visitor()->VisitWords({.entry = entry,
                                   .node = node,
                                   .depth = static_cast<int>(reading.size()),
                                   .reading = reading,
                                   .end = letters,
                                   .abbreviated = true});
    }
    return;
  }
  store.SearchInitials(
      node, lattice->keyRanges[position].data(), lattice->keyRangeCount[position], [&](std::uint32_t child) {
        const std::string syllable = Letters(store.Code(child));
        // One reading grows and shrinks along the walk rather than a copy per node.
        const std::size_t length = reading.size();
        reading += CapitalisedLetters(syllable, 1);
        InitialsStep(store, position + 1, child, reading, letters + static_cast<int>(syllable.size()));
        reading.resize(length);
      });
}
