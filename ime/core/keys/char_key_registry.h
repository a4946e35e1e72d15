#pragma once
// The keys of single characters: a-z and A-Z, the accented Latin letters of the long-press menus,
// a key made on demand for any other character, and the stroke keys of the slide paths. Every key
// handed out lives until the process ends.

#include <cstdint>
#include <vector>

#include "ime/core/keys/key_object.h"

class CharKeyRegistry {
 public:
  // The key typing `character`. A letter a-z or A-Z is the letter table's key (glyph 62.. or
  // 30..), whatever `glyphIndex` says; any other character gets one key, made with `glyphIndex`
  // the first time it is asked for. Null only when no key could be made.
  static KeyObject* KeyForChar(char16_t character, std::uint16_t glyphIndex);
  // The accented keys offered for a base letter, in menu order; empty for a letter without any.
  static std::vector<KeyObject*> AccentVariants(char16_t baseLetter);
  // The stroke key of a slide-path class 2..6; null for any other class.
  static KeyObject* SpecialKey(int pathClass);
};
