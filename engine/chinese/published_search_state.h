#pragma once
// Puts a query object (the lattice, the collector) into the search state for one step of the
// searches, and puts back what was there when the step ends.

#include "engine/chinese/search_state.h"

template <auto Field>
class PublishedInSearchState {
 public:
  template <typename T>
  explicit PublishedInSearchState(T& value) : previous_(SearchState().*Field) {
    SearchState().*Field = &value;
  }
  ~PublishedInSearchState() { SearchState().*Field = previous_; }
  PublishedInSearchState(const PublishedInSearchState&) = delete;
  PublishedInSearchState& operator=(const PublishedInSearchState&) = delete;

 private:
  decltype(SearchState().*Field) previous_;
};

using PublishedLattice = PublishedInSearchState<&ChineseSearchState::lattice>;
using PublishedCollector = PublishedInSearchState<&ChineseSearchState::collector>;
