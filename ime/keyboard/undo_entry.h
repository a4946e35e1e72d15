#pragma once
// One partial conversion, as Undo takes it back: the keys the chosen word consumed and how much
// it added to the composed text and reading.

#include <vector>

class KeyObject;

struct UndoEntry {
  // As first typed, oldest first; not owned.
  std::vector<KeyObject*> keys;
  // The word's characters, plus one when a separating space came before it.
  int textAdded = 0;
  int readingAdded = 0;
  // lastWordSpaced before the conversion, so an undone word no longer asks for a space.
  int previousWordSpaced = 0;
};
