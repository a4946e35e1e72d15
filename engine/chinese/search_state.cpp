/*
 * Hands out one function-local state, built on the first call.
 */
#include "engine/chinese/search_state.h"

ChineseSearchState& SearchState() {
  static ChineseSearchState state;
  return state;
}
