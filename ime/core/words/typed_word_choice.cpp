#include "ime/core/words/typed_word_choice.h"

#include <algorithm>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/words/word_buffer.h"

namespace {

// The typed word goes first when the engine ranks it at most this far below its best guess.
constexpr int kTypedWordPriorityMargin = 2;

// The same letters in any case, an apostrophe aside: "can't" is what "cant" types.
bool SameLetters(std::u16string_view word, std::u16string_view typed, LanguageEngine& engine) {
  std::size_t t = 0;
  for (const char16_t c : word) {
    if (c == u'\'') continue;
    if (t == typed.size() || engine.ToLowerChar(c) != engine.ToLowerChar(typed[t])) return false;
    ++t;
  }
  return t == typed.size();
}

}  // namespace

bool ArrangeTypedCandidates(std::vector<Candidate>& list, std::u16string_view typed, std::size_t typedKeys,
                            LanguageEngine& engine) {
  if (list.empty()) return false;
  const std::u16string_view first = list.front().word.View();
  // A prediction keeps its place, and so do a capital offered for a single key ("I") and a word
  // of the typed letters themselves ("can't" for "cant").
  const bool keepsFirst = list.front().kind != 0 ||
                          (typedKeys == 1 && !first.empty() && engine.IsCapital(first.front())) ||
                          SameLetters(first, typed, engine);
  if (!keepsFirst) {
    const int best = list.front().priority;
    const auto exact = std::find_if(list.begin() + 1, list.end(), [&](const Candidate& candidate) {
      return Cut(candidate.word.View()) == Cut(typed) &&
             candidate.priority >= best - kTypedWordPriorityMargin;
    });
    if (exact != list.end()) std::rotate(list.begin(), exact, exact + 1);
  }
  // A demoted word (a far guess or a join of two words) is offered, never committed unasked.
  return list.front().demoted != 0;
}
