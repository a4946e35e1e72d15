#pragma once
// Typing words on a layout as a person would: each letter on the key that carries it (an accented
// letter on the key of its base letter), a capital with the capital flag, and the candidates the
// engine offers decoded to display text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/key_input.h"
#include "engine/api/language_engine.h"
#include "engine/api/recent_words.h"
#include "tools/probe/letter_tables.h"

// The key that carries the character on the layout, or nothing.
std::optional<KeyInput> KeyFor(const LetterLayout& layout, LanguageEngine& engine, char16_t displayCharacter);

// The keys of a word; a character no letter key carries is left out (an apostrophe comes from the
// dictionary's forms).
std::vector<KeyInput> KeysFor(const LetterLayout& layout, LanguageEngine& engine, std::u16string_view word);

// The words the user committed, newest last, at most RecentWords::kCapacity, in dictionary coding.
class CommittedWords final : public RecentWords {
 public:
  int Last(char16_t* out) override { return At(out, 0); }
  void Clear() override { words_.clear(); }
  int Count() override { return static_cast<int>(words_.size()); }
  int At(char16_t* out, int index) override;
  void Add(const Candidate& word) override;

 private:
  std::vector<std::u16string> words_;
};

// One query as the composition makes it, the candidates decoded to display text; on Full QWERTY
// a Western surface's candidates come in the order the candidate bar shows them, led by the
// typed word when that is what SPACE commits.
std::vector<std::u16string> CandidatesFor(LanguageEngine& engine, const LetterLayout& layout,
                                          const std::vector<KeyInput>& keys, RecentWords& recent,
                                          bool mixedLanguage);
// The next-word predictions after a commit, decoded.
std::vector<std::u16string> PredictionsAfter(LanguageEngine& engine, RecentWords& recent);
// The recent word the keyboard's commit of the word adds, in the engine's coding.
Candidate CommittedCandidate(LanguageEngine& engine, std::u16string_view word);
// What the keyboard teaches the engine when the user commits the word, with the device's default
// of saving a new word without asking: a word taken from the next-word predictions is learned
// once (its item asks the commit not to learn it again); a word typed or chosen while typing is
// learned by its input and again by its commit.
void LearnCommittedWord(LanguageEngine& engine, std::u16string_view word, bool predicted, bool mixedLanguage);
