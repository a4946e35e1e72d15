#pragma once
// The key-letter tables a surface's engine searches with: for each key code of each layout, the
// dictionary letters the key can stand for. Built from the surface's key records alone, so that
// the keyboard and the tools that measure it query with the same tables.

#include <array>
#include <string>

class LanguageEngine;
class SurfaceProvider;

struct KeyLetterOptions {
  bool mistypingCorrection = true;
  // Where the space control stands in the bottom row: 0 middle, 1 left, 2 right.
  int arrangement = 0;
  // Landscape and the smallest keyboard: the keys above and below bring their half-key
  // neighbours too.
  bool wideNeighbours = false;
  // The stroke surface's letter keys send strokes, not letters.
  bool letterKeys = true;
};

struct KeyLetterTables {
  std::array<std::string, 29> qwerty;  // 28 letter keys and an entry that stays empty
  std::array<std::string, 29> qwertySecond;
  std::array<std::string, 15> vexa;  // 14 keys and an entry that stays empty
  std::array<std::string, 15> vexaSecond;
  std::array<std::string, 9> phonePad;  // group 300 carries no letters; serves as both tables
};

// Each letter key stands for the dictionary letter of its face and the further characters the
// surface gives that letter. With mistyping correction a Full QWERTY key also stands for the
// letters of the next half key either side, and, on a Western surface, for those of the keys
// above and below.
KeyLetterTables BuildKeyLetterTables(SurfaceProvider& provider, LanguageEngine& engine,
                                     const KeyLetterOptions& options);

// The dictionary letter a display character types: lower-cased in the dictionary's coding.
char DictionaryLetter(LanguageEngine& engine, char16_t displayCharacter);
