/*
 * Turns a key code into the letters it stands for and fits key sequences to words on that basis.
 * Letter-key codes go through the table of the current layout, other codes stand for their own low
 * byte. The word tests ask key by key, so a key with several letters fits any of them.
 */
#include "engine/core/key_map.h"

namespace {
struct LetterRange {
  std::uint16_t first;
  std::uint16_t last;
};

// The letter-key codes each layout sends; the table index counts from the first.
bool RangeOfLayout(int keyboardType, LetterRange* range) {
  switch (keyboardType) {
    case kKeyboardFullQwerty:
      *range = {kQwertyLetterFirst, kQwertyLetterLast};
      return true;
    case kKeyboardVexa:
      *range = {kVexaKeyFirst, kVexaKeyLast};
      return true;
    case kKeyboardPhonePad:
      *range = {kPhonePadGroupFirst, kPhonePadGroupLast};
      return true;
    default:
      return false;
  }
}

bool IsLetterKeyCode(std::uint16_t code) { return code >= kLetterKeyFirst && code <= kLetterKeyLast; }
}  // namespace

std::string_view KeyMap::LettersOf(KeyInput key) {
  const std::uint16_t code = key.Code();
  if (!IsLetterKeyCode(code)) {
    scratch_.assign(1, static_cast<char>(code & 0xFF));
    return scratch_;
  }
  LetterRange range;
  // The range is filled only for a known layout, so that test must come first. On Full QWERTY,
  // code 277 less the first code 272 gives entry 5.
  if (!RangeOfLayout(keyboardType_, &range) || code < range.first || code > range.last) return {};
  const std::size_t index = code - range.first;
  if (index >= table_.size()) return {};
  return table_[index];
}

bool KeyMap::KeyFits(KeyInput key, char letter) {
  if (!IsLetterKeyCode(key.Code())) return static_cast<char>(key.Code() & 0xFF) == letter;
  return LettersOf(key).find(letter) != std::string_view::npos;
}

bool KeyMap::Matches(const std::vector<KeyInput>& keys, std::string_view word) {
  // Also keeps word[i] below within the word.
  if (word.size() < keys.size()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!KeyFits(keys[i], word[i])) return false;
  }
  return true;
}

bool KeyMap::MatchesWholeWord(const std::vector<KeyInput>& keys, std::string_view word, int level) {
  // With equal lengths the prefix test covers the whole word.
  return LevelAdmitsLength(level, word.size()) && word.size() == keys.size() && Matches(keys, word);
}

bool LevelAdmitsLength(int level, std::size_t letters) {
  switch (level) {
    case 0:
      return letters > 5;
    case 1:
    case 3:
      return letters > 3;
    case 2:
      return false;
    default:
      // From level 4 up any length will do; a negative level admits none.
      return level >= 4;
  }
}
