/*
 * Runs one dictionary search per question: a visitor made for the word and the store goes through
 * SearchWord, which spreads the word's readings into a lattice and walks the store along it. The
 * stores come from the shared search state, so the caller must publish its dictionaries first; a
 * store that is null there gives false or 0.
 */
#include "engine/chinese/word_lookups.h"

#include "engine/chinese/lattice_search.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"
#include "engine/chinese/word_visitors.h"

namespace {

// Publishes the word's lattice for one search of the store with the visitor.
bool SearchWord(DictionaryStore& store, std::u16string_view word, WordVisitor& visitor) {
  ChineseSearchState& state = SearchState();
  // The readings come from the system dictionary even when the user store is searched, so without
  // it user words aren't found either.
  if (word.empty() || !state.system) return false;
  SentenceLattice lattice = SentenceLattice::BuildFromWord(word, state.system->Bytes(), state.characters);
  state.lattice = &lattice;
  const ScopedVisitor visiting(store, visitor);
  const bool found = SearchFromStart(store);
  // The lattice is a local; the shared state must not keep its address past the return.
  state.lattice = nullptr;
  return found;
}

}  // namespace

bool IsChineseUserWord(std::u16string_view word) {
  UserDictionary* user = SearchState().user;
  if (!user) return false;
  UserWordVisitor visitor(*user, word);
  return SearchWord(*user, word, visitor);
}

bool IsKnownChineseWord(std::u16string_view word) {
  if (IsChineseUserWord(word)) return true;
  SystemDictionary* system = SearchState().system;
  if (!system) return false;
  KnownWordVisitor visitor(*system, word);
  return SearchWord(*system, word, visitor);
}

int ChineseWordPriority(std::u16string_view word) {
  SystemDictionary* system = SearchState().system;
  if (!system) return 0;
  PriorityVisitor visitor(*system, word);
  return SearchWord(*system, word, visitor) ? visitor.level : 0;
}

bool SetChineseWordPriority(std::u16string_view word, int level) {
  SystemDictionary* system = SearchState().system;
  if (!system) return false;
  SetPriorityVisitor visitor(*system, word, level, false);
  return SearchWord(*system, word, visitor);
}

bool RaiseChineseWordPriority(std::u16string_view word) {
  SystemDictionary* system = SearchState().system;
  if (!system) return false;
  // With raise true the visitor counts one more use, so the 0 is not a level to set.
  SetPriorityVisitor visitor(*system, word, 0, true);
  return SearchWord(*system, word, visitor);
}

bool DeleteChineseUserWord(std::u16string_view word) {
  UserDictionary* user = SearchState().user;
  if (!user) return false;
  DeleteWordVisitor visitor(*user, word);
  SearchWord(*user, word, visitor);
  // The answer is the visitor's own flag, not the search's result. Locking and flushing are left
  // to the caller, as ChineseEngine::DeleteUserWord does.
  return visitor.deleted;
}
