#pragma once
// Which dictionary letters a typed key stands for, and whether a dictionary word fits a key
// sequence. A search sets the letter table and the layout once and hands copies down its
// recursion.

#include <string>
#include <string_view>
#include <vector>

#include "engine/api/key_input.h"

class KeyMap {
 public:
  KeyMap() = default;
  KeyMap(LetterTable table, int keyboardType) : table_(table), keyboardType_(keyboardType) {}
  void Set(LetterTable table, int keyboardType) {
    table_ = table;
    keyboardType_ = keyboardType;
  }

  // A letter key's entry of the table; any other code gives the one letter of its low byte, valid
  // until the next call. A letter-key code outside the current layout's range or the table, or an
  // unknown layout, gives no letter.
  std::string_view LettersOf(KeyInput key);
  // Prefix test: every key fits the word's letter at its place; false when the word is shorter.
  bool Matches(const std::vector<KeyInput>& keys, std::string_view word);
  // Exactly one letter per key, and the level admits the word's length.
  bool MatchesWholeWord(const std::vector<KeyInput>& keys, std::string_view word, int level);

 private:
  bool KeyFits(KeyInput key, char letter);

  std::string scratch_;
  LetterTable table_;
  int keyboardType_ = kKeyboardFullQwerty;
};

// Whether a word of a dictionary level may stand alone for the whole key sequence: rare words
// (level 0) only when long, learned ones (1 and 3) from four letters, low-marked ones (2) never.
bool LevelAdmitsLength(int level, std::size_t letters);
