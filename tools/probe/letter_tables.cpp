#include "tools/probe/letter_tables.h"

namespace {

constexpr std::size_t kQwertyEntries = 29;  // 28 letter keys and an entry that stays empty
constexpr std::size_t kQwertyKeys = 28;
constexpr std::size_t kVexaEntries = 15;  // 14 keys and an entry that stays empty
constexpr std::size_t kVexaKeys = 14;
constexpr std::size_t kPhonePadEntries = 9;  // group 300 carries no letters

void AddLetter(std::string& out, char letter) {
  if (out.find(letter) == std::string::npos) out += letter;
}

// The letters of a Full QWERTY key: its unshifted face when that is a letter key, and the further
// characters of that letter.
std::string KeyLetters(SurfaceProvider& provider, LanguageEngine& engine, int code) {
  KeyRecord record;
  provider.GetKeyRecord(code, &record);
  std::string letters;
  const char16_t face = record.character[0];
  if (record.characterFlag[0] == 0 || face == 0 || face == 0xFFFF) return letters;
  std::vector<char16_t> characters{face};
  provider.AppendKeyOutput(provider.ToLowerChar(face), &characters);
  for (const char16_t c : characters) AddLetter(letters, DictionaryLetter(engine, c));
  return letters;
}

// A Phone Pad group's characters and, after each, the further characters gathered so far.
std::string GroupLetters(SurfaceProvider& provider, LanguageEngine& engine, int code) {
  std::string letters;
  std::vector<char16_t> further;
  for (int index = 0; index < provider.GetGroupKeyCount(code); ++index) {
    KeyRecord record;
    provider.GetGroupKeyRecord(code, index, &record);
    AddLetter(letters, DictionaryLetter(engine, record.character[0]));
    provider.AppendKeyOutput(record.character[0], &further);
    for (const char16_t c : further) AddLetter(letters, DictionaryLetter(engine, c));
  }
  return letters;
}

}  // namespace

char DictionaryLetter(LanguageEngine& engine, char16_t displayCharacter) {
  return static_cast<char>(engine.LowerCodedChar(engine.EncodeChar(displayCharacter)) & 0xFF);
}

LetterLayout FullQwertyLayout(SurfaceProvider& provider, LanguageEngine& engine) {
  LetterLayout layout{"Full QWERTY", kKeyboardFullQwerty, kQwertyLetterFirst, {}, {}};
  layout.letters.resize(kQwertyEntries);
  layout.secondLetters.resize(kQwertyEntries);
  for (std::size_t n = 0; n < kQwertyKeys; ++n) {
    layout.letters[n] = KeyLetters(provider, engine, kQwertyLetterFirst + static_cast<int>(n));
  }
  return layout;
}

LetterLayout VexaLayout(SurfaceProvider& provider, LanguageEngine& engine) {
  // Each Vexa key is one cell of the Full QWERTY grid: the two half keys side by side.
  const LetterLayout qwerty = FullQwertyLayout(provider, engine);
  LetterLayout layout{"Vexa", kKeyboardVexa, kVexaKeyFirst, {}, {}};
  layout.letters.resize(kVexaEntries);
  layout.secondLetters.resize(kVexaEntries);
  for (std::size_t m = 0; m < kVexaKeys; ++m) {
    for (const std::string* half : {&qwerty.letters[2 * m], &qwerty.letters[2 * m + 1]}) {
      for (const char letter : *half) AddLetter(layout.letters[m], letter);
    }
  }
  return layout;
}

LetterLayout PhonePadLayout(SurfaceProvider& provider, LanguageEngine& engine) {
  LetterLayout layout{"Phone Pad", kKeyboardPhonePad, kPhonePadGroupFirst, {}, {}};
  layout.letters.resize(kPhonePadEntries);
  for (std::size_t g = 1; g < kPhonePadEntries; ++g) {
    layout.letters[g] = GroupLetters(provider, engine, kPhonePadGroupFirst + static_cast<int>(g));
  }
  layout.secondLetters = layout.letters;
  return layout;
}

std::optional<LetterLayout> LayoutNamed(std::string_view name, SurfaceProvider& provider,
                                        LanguageEngine& engine) {
  if (name == "qwerty") return FullQwertyLayout(provider, engine);
  if (name == "vexa") return VexaLayout(provider, engine);
  if (name == "phone") return PhonePadLayout(provider, engine);
  return std::nullopt;
}
