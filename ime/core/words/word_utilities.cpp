/*
 * Turns the words of a search into what the screen shows. CapitalPositions notes where the typed
 * word had capitals, and DecodeCandidates later puts them back through ApplyCapitals once each
 * word is decoded. All text changes happen in place, one unit for one unit, inside the candidate's
 * own storage.
 */
#include "ime/core/words/word_utilities.h"

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/config/config_store.h"
#include "platform/graphics/text.h"
#include "platform/text/utf16.h"

int PaddedTextWidth(std::u16string_view text, HDC dc) {
  constexpr int kPaddingUnits = 4;
  SIZE extent{};
  // With a null fit pointer the width limit of 0 is ignored, so the extent covers the whole text.
  GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, nullptr, &extent);
  return extent.cx + kPaddingUnits * ConfigStore::Instance()->Unit();
}

void CapitalPositions(std::vector<int>& positions, const char16_t* word, LanguageEngine& engine) {
  if (word == nullptr) return;
  const std::size_t length = WideLength(word, kMaxWordUnits);
  for (std::size_t i = 0; i < length; ++i) {
    if (engine.IsCapital(word[i])) positions.push_back(static_cast<int>(i));
  }
}

void ApplyCapitals(const std::vector<int>& positions, char16_t* word, bool whole, LanguageEngine& engine) {
  if (word == nullptr) return;
  if (whole) {
    engine.UpperString(word);
    return;
  }
  const std::size_t length = WideLength(word, kMaxWordUnits);
  for (int position : positions) {
    // Positions come from another word and may lie past the end of this one; index length is the
    // terminator and must stay zero.
    if (position < 0 || static_cast<std::size_t>(position) >= length) continue;
    word[position] = engine.ToUpperChar(word[position]);
  }
}

void DecodeCandidates(const std::vector<int>& positions, std::vector<Candidate>& candidates, bool whole,
                      LanguageEngine& engine) {
  for (Candidate& candidate : candidates) {
    // Decoding has to come first, since the capital mapping works on display letters: a coded é
    // would not be recognised as a letter to raise.
    engine.DecodeString(candidate.word.Text());
    if (whole || !positions.empty()) ApplyCapitals(positions, candidate.word.Text(), whole, engine);
  }
}

void DecodeCandidates(std::vector<Candidate>& candidates, bool whole, LanguageEngine& engine) {
  DecodeCandidates({}, candidates, whole, engine);
}

void MarkWordPriority(std::u16string_view word, LanguageEngine* engine, bool high) {
  if (engine == nullptr) return;
  int level = kLowPriorityLevel;
  if (high) {
    // Both conditions must hold: "word" in a Western engine gets 5, "words" gets 6, and a two-unit
    // Chinese word also gets 6.
    level = word.size() <= kShortWordUnits && engine->IsWestern() ? kHighPriorityShortWesternLevel
                                                                  : kHighPriorityLevel;
  }
  engine->SetWordPriority(
      Candidate(CompactString(word.data(), word.size()), word, static_cast<std::uint8_t>(level), 0, 0),
      level);
}
