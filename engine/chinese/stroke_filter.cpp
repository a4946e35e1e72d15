/*
 * Tests a word against typed strokes by two rules, either of which is enough: the strokes of its
 * characters run together, or the first stroke of each character. Key presses are first turned
 * into the codes that the character table packs into one 64-bit value per character.
 */
#include "engine/chinese/stroke_filter.h"

namespace {

constexpr int kMaxStrokes = 16;

// Four bits per stroke, the first in the lowest; 16 strokes fill the value and a zero ends a
// shorter character.
int Stroke(std::uint64_t strokes, int index) { return static_cast<int>(strokes >> (4 * index) & 15); }

bool SequenceMatches(std::span<const int> strokes, std::u16string_view word, const DictionaryBytes& bytes,
                     const CharacterTable& characters) {
  std::size_t compared = 0;
  for (const char16_t character : word) {
    const std::uint64_t value = CharacterStrokes(bytes, characters, character).value_or(0);
    for (int i = 0; i < kMaxStrokes && Stroke(value, i) != 0; ++i) {
      // The typed strokes ran out while the word has more, so they are a beginning of it.
      if (compared == strokes.size()) return true;
      if (Stroke(value, i) != strokes[compared]) return false;
      ++compared;
    }
  }
  return compared == strokes.size();
}

bool FirstStrokesMatch(std::span<const int> strokes, std::u16string_view word, const DictionaryBytes& bytes,
                       const CharacterTable& characters) {
  if (word.size() < strokes.size()) return false;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const std::uint64_t value = CharacterStrokes(bytes, characters, word[i]).value_or(0);
    if (Stroke(value, 0) != strokes[i]) return false;
  }
  return true;
}

}  // namespace

std::vector<int> StrokeCodes(const std::vector<KeyInput>& strokeKeys) {
  static constexpr int kCodes[] = {3, 5, 6, 9, 10, 12};
  std::vector<int> codes;
  codes.reserve(strokeKeys.size());
  for (const KeyInput key : strokeKeys) {
    const int offset = key.Code() - kStrokeKeyFirst;
    // Keys past the six codes keep their offset, so the seventh key gives 6, the same code as the
    // third.
    codes.push_back(offset >= 0 && offset < static_cast<int>(std::size(kCodes)) ? kCodes[offset] : offset);
  }
  return codes;
}

bool MatchesStrokes(std::span<const int> strokes, std::u16string_view word, const DictionaryBytes& bytes,
                    const CharacterTable& characters) {
  return strokes.empty() || SequenceMatches(strokes, word, bytes, characters) ||
         FirstStrokesMatch(strokes, word, bytes, characters);
}
