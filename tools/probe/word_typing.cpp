/*
 * Turns display text into key presses on a layout, puts them to the engine as queries and brings
 * the answers back as display text. Words cross between two codings here: they are encoded on the
 * way to a commit and decoded on the way out, while the history of committed words stays in
 * dictionary coding for the engine to read.
 */
#include "tools/probe/word_typing.h"

#include <algorithm>
#include <array>

namespace {

std::vector<std::u16string> Decoded(LanguageEngine& engine, const std::vector<Candidate>* candidates) {
  std::vector<std::u16string> words;
  if (candidates == nullptr) return words;
  for (const Candidate& candidate : *candidates) {
    // Decoded in place, so each word gets a fresh zero-filled buffer; one longer than
    // kMaxWordUnits is cut.
    std::array<char16_t, kWordBufferUnits> buffer{};
    candidate.word.View().substr(0, kMaxWordUnits).copy(buffer.data(), kMaxWordUnits);
    engine.DecodeString(buffer.data());
    words.emplace_back(buffer.data());
  }
  return words;
}

}  // namespace

std::optional<KeyInput> KeyFor(const LetterLayout& layout, LanguageEngine& engine,
                               char16_t displayCharacter) {
  const char letter = DictionaryLetter(engine, displayCharacter);
  // The key whose own letter it is; with mistyping correction its neighbours stand for it too.
  auto key = std::find_if(layout.letters.begin(), layout.letters.end(), [&](const std::string& letters) {
    // Own letters are tried first over all keys. If "dsf" stood before "fdg", a plain search for f
    // would stop at the neighbour's key "dsf".
    return !letters.empty() && letters[0] == letter;
  });
  if (key == layout.letters.end()) {
    // No key has it as its own letter, so the first one that carries it at all is taken.
    key = std::find_if(layout.letters.begin(), layout.letters.end(),
                       [&](const std::string& letters) { return letters.find(letter) != std::string::npos; });
  }
  if (key == layout.letters.end()) return std::nullopt;
  // The code follows from the position in `letters`: with firstCode 10 the third key is 12.
  const auto code = static_cast<std::uint16_t>(layout.firstCode + (key - layout.letters.begin()));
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
  // Receives the reading from the engine; it is not passed on.
  std::u16string reading;
  return Decoded(engine,
                 engine.GetCandidates(keys, {}, false, false, layout.keyboardType, layout.letters,
                                      layout.secondLetters, &recent, false, mixedLanguage, 0, &reading));
}

std::vector<std::u16string> PredictionsAfter(LanguageEngine& engine, RecentWords& recent) {
  return Decoded(engine, engine.GetAssociatedCandidates({}, false, &recent));
}

Candidate CommittedCandidate(LanguageEngine& engine, std::u16string_view word) {
  std::array<char16_t, kWordBufferUnits> buffer{};
  word.substr(0, kMaxWordUnits).copy(buffer.data(), kMaxWordUnits);
  engine.EncodeString(buffer.data());
  return Candidate(buffer.data(), 0);
}
