#include "tools/probe/word_typing.h"

#include <algorithm>
#include <array>

#include "ime/core/words/typed_word_choice.h"
#include "ime/core/words/word_buffer.h"
#include "ime/core/words/word_learning.h"

namespace {

std::u16string DecodedWord(LanguageEngine& engine, std::u16string_view word) {
  WordBuffer buffer = WordBufferOf(word);
  engine.DecodeString(buffer.data());
  return buffer.data();
}

std::vector<std::u16string> Decoded(LanguageEngine& engine, const std::vector<Candidate>* candidates) {
  std::vector<std::u16string> words;
  if (candidates == nullptr) return words;
  for (const Candidate& candidate : *candidates) words.push_back(DecodedWord(engine, candidate.word.View()));
  return words;
}

// The typed word as the keyboard shows it on Full QWERTY: each key's own letter, a capital when
// typed as one.
std::u16string TypedWordOf(LanguageEngine& engine, const LetterLayout& layout,
                           const std::vector<KeyInput>& keys) {
  std::u16string typed;
  for (const KeyInput key : keys) {
    const std::size_t index = static_cast<std::size_t>(key.Code() - layout.firstCode);
    if (key.Code() < layout.firstCode || index >= layout.letters.size() || layout.letters[index].empty())
      continue;
    const char16_t letter = engine.DecodeChar(static_cast<unsigned char>(layout.letters[index].front()));
    typed += key.IsCapital() ? engine.ToUpperChar(letter) : letter;
  }
  return typed;
}

}  // namespace

std::optional<KeyInput> KeyFor(const LetterLayout& layout, LanguageEngine& engine,
                               char16_t displayCharacter) {
  const char letter = DictionaryLetter(engine, displayCharacter);
  const std::vector<std::string>& own = layout.ownLetters.empty() ? layout.letters : layout.ownLetters;
  // The key whose own letter it is, else the key that carries it as one of its letter's forms.
  auto key = std::find_if(own.begin(), own.end(), [&](const std::string& letters) {
    return !letters.empty() && letters[0] == letter;
  });
  if (key == own.end()) {
    key = std::find_if(own.begin(), own.end(),
                       [&](const std::string& letters) { return letters.find(letter) != std::string::npos; });
  }
  if (key == own.end()) return std::nullopt;
  const auto code = static_cast<std::uint16_t>(layout.firstCode + (key - own.begin()));
  return KeyInput(code, engine.IsCapital(displayCharacter) ? 1 : 0);
}

std::vector<KeyInput> KeysFor(const LetterLayout& layout, LanguageEngine& engine, std::u16string_view word) {
  std::vector<KeyInput> keys;
  for (const char16_t c : word) {
    if (const std::optional<KeyInput> key = KeyFor(layout, engine, c)) keys.push_back(*key);
  }
  return keys;
}

int CommittedWords::At(char16_t* out, int index) {
  // Cleared before the index is checked, so a refused call leaves an empty string. `out` must have
  // room for kWordBufferUnits.
  std::fill_n(out, kWordBufferUnits, u'\0');
  if (index < 0 || index >= Count()) return 0;
  // Counts back from the newest: of three words, index 0 is words_[2] and index 2 is words_[0].
  const std::u16string& word = words_[words_.size() - 1 - static_cast<std::size_t>(index)];
  word.copy(out, std::min(word.size(), kMaxWordUnits));
  return 1;
}

void CommittedWords::Add(const Candidate& word) {
  words_.emplace_back(word.word.View());
  // The oldest word is at the front and makes room.
  if (words_.size() > static_cast<std::size_t>(kCapacity)) words_.erase(words_.begin());
}

std::vector<std::u16string> CandidatesFor(LanguageEngine& engine, const LetterLayout& layout,
                                          const std::vector<KeyInput>& keys, RecentWords& recent,
                                          bool mixedLanguage) {
  std::u16string reading;
  std::vector<Candidate>* found =
      engine.GetCandidates(keys, {}, false, false, layout.keyboardType, layout.letters, layout.secondLetters,
                           &recent, false, mixedLanguage, 0, &reading);
  if (found == nullptr || !engine.IsWestern() || layout.keyboardType != kKeyboardFullQwerty)
    return Decoded(engine, found);
  // The choice the composition makes, on the words as the bar shows them.
  std::vector<Candidate> shown = *found;
  for (Candidate& candidate : shown)
    candidate.word = CompactString(DecodedWord(engine, candidate.word.View()).c_str());
  const std::u16string typed = TypedWordOf(engine, layout, keys);
  const bool typedIsDefault = ArrangeTypedCandidates(shown, typed, keys.size(), engine);
  std::vector<std::u16string> words;
  if (typedIsDefault) words.push_back(typed);
  for (const Candidate& candidate : shown) {
    if (!typedIsDefault || candidate.word.View() != typed) words.emplace_back(candidate.word.View());
  }
  return words;
}

std::vector<std::u16string> PredictionsAfter(LanguageEngine& engine, RecentWords& recent) {
  return Decoded(engine, engine.GetAssociatedCandidates({}, false, &recent));
}

Candidate CommittedCandidate(LanguageEngine& engine, std::u16string_view word) {
  const Candidate recent = RecentWordOf(engine, word);
  WordBuffer encoded = WordBufferOf(recent.word.View());
  engine.EncodeString(encoded.data());
  return Candidate(encoded.data(), 0);
}

void LearnCommittedWord(LanguageEngine& engine, std::u16string_view word, bool predicted,
                        bool mixedLanguage) {
  // A Western engine learns no reading with a word.
  const std::u16string reading;
  LearnChosenWord(engine, word, false, reading);
  if (predicted) return;
  if (!LearnKnownWord(engine, word, false, mixedLanguage, reading)) SaveNewWord(engine, word, false, reading);
}
