#pragma once
// What every walk of the searches over the image and the user tree shares: the letters it tries
// for a key, and a bound on the entries it visits.

#include <cstddef>
#include <string>

#include "engine/api/key_input.h"
#include "engine/core/key_map.h"
#include "engine/western/image_format.h"
#include "engine/western/image_view.h"

// The key's letters in the table's order, each once. A copy: a key that is a character itself
// has its letter in the key map's scratch string, which the next lookup overwrites.
inline std::string DistinctLettersOf(KeyMap& keyMap, KeyInput key) {
  std::string letters;
  for (const char letter : keyMap.LettersOf(key)) {
    if (letters.find(letter) == std::string::npos) letters.push_back(letter);
  }
  return letters;
}

// A sound image is a tree and a walk tries each letter once, so no walk visits an entry twice;
// the bound keeps a damaged image whose entries share tables from making a walk run away.
class VisitBudget {
 public:
  VisitBudget() = default;
  explicit VisitBudget(const ImageView& image) : left_(image.Size() / image_format::kEntrySize + 1) {}
  bool Spend() {
    if (left_ == 0) return false;
    --left_;
    return true;
  }

 private:
  std::size_t left_ = 0;
};
