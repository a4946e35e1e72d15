/*
 * Splits a text into words and counts the presses each one costs with and without the candidates.
 * TextWords marks a break in context with an empty string, and MeasureSavings walks that list in
 * text order, because the recent words it gathers feed the queries for the next word. Each word is
 * looked for among the predictions first, then among the candidates of a growing key prefix.
 */
#include "tools/probe/keystroke_savings.h"

#include <algorithm>

#include "engine/api/word_limits.h"
#include "tools/probe/word_typing.h"

namespace {

bool JoinsWord(char16_t c) { return c == u'\'' || c == u'\u2019' || c == u'-'; }
// A mark typed between words: its key commits the word before it and empties the keyboard's
// recent words, so the next word is predicted without a context.
bool EndsContext(char16_t c) {
  const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00a0';
  return !space && !(c >= u'0' && c <= u'9');
}

bool Shows(const std::vector<std::u16string>& candidates, std::size_t visible, std::u16string_view word) {
  // visible may exceed the list's length; the clamp keeps the end iterator inside it.
  const auto end = candidates.begin() + static_cast<std::ptrdiff_t>(std::min(visible, candidates.size()));
  return std::find(candidates.begin(), end, word) != end;
}

}  // namespace

std::vector<std::u16string> TextWords(std::u16string_view text, const LetterLayout& layout,
                                      LanguageEngine& engine) {
  const auto isLetter = [&](std::size_t i) { return i < text.size() && KeyFor(layout, engine, text[i]); };
  std::vector<std::u16string> words;
  std::u16string word;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A joining mark counts only between two letters: "well-known" stays one word, while the
    // hyphen in "well- known" ends the word and breaks the context. isLetter checks the bound, so
    // i + 1 may lie past the end.
    if (isLetter(i) || (!word.empty() && JoinsWord(text[i]) && isLetter(i + 1))) {
      word += text[i];
      continue;
    }
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
    // Leading marks add no break and a run of marks adds one: "a, (b" gives "a", "", "b".
    if (EndsContext(text[i]) && !words.empty() && !words.back().empty()) words.emplace_back();
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

KeystrokeSavings MeasureSavings(std::u16string_view text, LanguageEngine& engine, const LetterLayout& layout,
                                std::size_t visible, bool mixedLanguage, Learning learning) {
  KeystrokeSavings savings;
  CommittedWords recent;
  for (const std::u16string& word : TextWords(text, layout, engine)) {
    if (word.empty()) {
      recent.Clear();
      continue;
    }
    if (word.size() > kMaxWordUnits) continue;
    const std::size_t without = word.size() + 1;
    std::size_t with = without;
    savings.withContext += recent.Count() > 0 ? 1 : 0;
    const bool predicted = recent.Count() > 0 && Shows(PredictionsAfter(engine, recent), visible, word);
    if (predicted) {
      with = 1;
      ++savings.predictedBeforeTyping;
    } else {
      const std::vector<KeyInput> keys = KeysFor(layout, engine, word);
      // A tap costs one press on top of the keys typed. For "hello" without is 6, so the loop
      // tries 1 to 4 keys: a tap after the fifth would save nothing. A hit after 2 keys sets with
      // to 3, which also ends the loop.
      for (std::size_t typed = 1; typed <= keys.size() && typed + 1 < with; ++typed) {
        const std::vector<KeyInput> prefix(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(typed));
        if (Shows(CandidatesFor(engine, layout, prefix, recent, mixedLanguage), visible, word)) {
          with = typed + 1;
          if (typed < keys.size()) ++savings.chosenEarly;
        }
      }
    }
    ++savings.words;
    savings.pressesWithout += without;
    savings.pressesWith += with;
    // Learning comes after the word is scored, so a word can't help itself, only later ones.
    if (learning == Learning::kAsTheKeyboard) LearnCommittedWord(engine, word, predicted, mixedLanguage);
    recent.Add(CommittedCandidate(engine, word));
  }
  return savings;
}
