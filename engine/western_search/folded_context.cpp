/*
 * Reads a recent word from the wrapped list and lower-cases it in the caller's own buffer.
 */
#include "engine/western_search/folded_context.h"

#include "engine/api/word_limits.h"

int FoldedRecentWords::At(char16_t* out, int index) {
  const int found = words_->At(out, index);
  if (found == 0) return 0;
  for (std::size_t i = 0; i < kMaxWordUnits && out[i] != 0; ++i) out[i] = provider_.LowerCodedChar(out[i]);
  return found;
}
