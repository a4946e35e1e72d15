#pragma once
// The key-letter tables the keyboard hands the engine, built by the keyboard's own code as its
// surface view builds them in portrait at the default size with the default bottom row (the
// space control in the middle), with mistyping correction (the device's default) on or off.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/key_input.h"
#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"
#include "ime/panels/surface/key_letters.h"

struct LetterLayout {
  std::string name;
  int keyboardType = kKeyboardFullQwerty;
  std::uint16_t firstCode = kQwertyLetterFirst;
  std::vector<std::string> letters;
  // The second pass's table: empty strings, but for the Phone Pad the same table again.
  std::vector<std::string> secondLetters;
  // Each key's letters without mistyping correction: a person types a letter on the key that
  // carries it, an accented one on the key of its letter.
  std::vector<std::string> ownLetters;
};

LetterLayout FullQwertyLayout(SurfaceProvider& provider, LanguageEngine& engine, bool mistypingCorrection);
LetterLayout VexaLayout(SurfaceProvider& provider, LanguageEngine& engine);
LetterLayout PhonePadLayout(SurfaceProvider& provider, LanguageEngine& engine);

// "qwerty", "vexa" or "phone"; nothing for another name.
std::optional<LetterLayout> LayoutNamed(std::string_view name, SurfaceProvider& provider,
                                        LanguageEngine& engine, bool mistypingCorrection);
