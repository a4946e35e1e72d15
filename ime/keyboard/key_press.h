#pragma once
// A key press as the typing code works on it: everything it needs of the key, copied when the key
// arrives, so that a commit which replaces the panel that made the key never reaches a freed key.
// The controller's own temporary keys (the automatic SPACE, the cursor presses of a macro's
// placeholder, a composed word's commit) are presses without a key object.

#include <cstdint>
#include <string>

#include "ime/core/keys/letter_key.h"

class KeyObject;

struct KeyPress {
  // The key itself, kept in the typed keys; null for the controller's own presses.
  KeyObject* key = nullptr;
  std::uint16_t code = 0;
  std::u16string label;
  KeyFlags flags;
  bool upper = false;
  // A word key's value: 0 means the commit learns the word.
  int value = 0;
  // The command-slot key's event.
  CommandKeyEvent command;

  static KeyPress Of(KeyObject& key);
  // A special key of the controller's own (SPACE, LEFT, select-right).
  static KeyPress Command(std::uint16_t code, bool endsWord = false, bool addsSpace = false);
  // A chosen word on its way to the application: a word key of any length.
  static KeyPress Word(std::u16string text, int value);

  bool IsComposing() const { return flags.isCharacter && !flags.endsWord; }
};
