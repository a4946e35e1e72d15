/*
 * Turns the keyboard's fixed-size key-letter tables into LetterLayout values. Each builder has
 * DefaultTables make the tables of all keyboards, picks those of its own and lets Layout copy them
 * into vectors. LayoutNamed picks the builder by name.
 */
#include "tools/probe/letter_tables.h"

#include "ime/panels/surface/key_letters.h"

namespace {

KeyLetterTables DefaultTables(SurfaceProvider& provider, LanguageEngine& engine, bool mistypingCorrection) {
  return BuildKeyLetterTables(provider, engine, {.mistypingCorrection = mistypingCorrection});
}

template <std::size_t N>
std::vector<std::string> Strings(const std::array<std::string, N>& table) {
  return {table.begin(), table.end()};
}

// The shared N makes the three tables the same length at compile time, so one key index fits them
// all.
template <std::size_t N>
LetterLayout Layout(std::string name, int keyboardType, std::uint16_t firstCode,
                    const std::array<std::string, N>& letters, const std::array<std::string, N>& second,
                    const std::array<std::string, N>& own) {
  return {std::move(name), keyboardType, firstCode, Strings(letters), Strings(second), Strings(own)};
}

}  // namespace

LetterLayout FullQwertyLayout(SurfaceProvider& provider, LanguageEngine& engine, bool mistypingCorrection) {
  const KeyLetterTables tables = DefaultTables(provider, engine, mistypingCorrection);
  // With correction on, a key's letters include its neighbours', so the own letters need a second
  // build without it. With correction off, the first table already holds them.
  return Layout("Full QWERTY", kKeyboardFullQwerty, kQwertyLetterFirst, tables.qwerty, tables.qwertySecond,
                mistypingCorrection ? DefaultTables(provider, engine, false).qwerty : tables.qwerty);
}

LetterLayout VexaLayout(SurfaceProvider& provider, LanguageEngine& engine) {
  // Correction is fixed to off here, so the same table serves as the keys' own letters.
  const KeyLetterTables tables = DefaultTables(provider, engine, false);
  return Layout("Vexa", kKeyboardVexa, kVexaKeyFirst, tables.vexa, tables.vexaSecond, tables.vexa);
}

LetterLayout PhonePadLayout(SurfaceProvider& provider, LanguageEngine& engine) {
  const KeyLetterTables tables = DefaultTables(provider, engine, false);
  return Layout("Phone Pad", kKeyboardPhonePad, kPhonePadGroupFirst, tables.phonePad, tables.phonePad,
                tables.phonePad);
}

std::optional<LetterLayout> LayoutNamed(std::string_view name, SurfaceProvider& provider,
                                        LanguageEngine& engine, bool mistypingCorrection) {
  // Only Full QWERTY takes the correction flag; the other two layouts come out the same either
  // way.
  if (name == "qwerty") return FullQwertyLayout(provider, engine, mistypingCorrection);
  if (name == "vexa") return VexaLayout(provider, engine);
  if (name == "phone") return PhonePadLayout(provider, engine);
  return std::nullopt;
}
