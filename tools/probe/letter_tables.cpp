#include "tools/probe/letter_tables.h"

#include <array>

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

// The Full QWERTY grid as the surface view lays it out with the space control in the middle of the
// bottom row: three rows of fifteen positions, a cell's halves at 3c and 3c + 2.
constexpr int kGridRows = 3;
constexpr int kGridPositions = 15;
constexpr std::size_t kKeysBeforeSpace = 24;  // the space control takes the next two slots
constexpr std::size_t kSlotsPerRow = 10;
// Mistyping correction adds the next half key either side and the key above and below.
constexpr int kNeighbourReach = 2;

using LetterGrid = std::array<std::array<std::string, kGridPositions>, kGridRows>;

LetterGrid QwertyGrid(SurfaceProvider& provider, LanguageEngine& engine) {
  LetterGrid grid;
  for (std::size_t n = 0; n < kQwertyKeys; ++n) {
    const std::size_t slot = n < kKeysBeforeSpace ? n : n + 2;
    const std::size_t inRow = slot % kSlotsPerRow;
    grid[slot / kSlotsPerRow][3 * (inRow / 2) + 2 * (inRow % 2)] =
        KeyLetters(provider, engine, kQwertyLetterFirst + static_cast<int>(n));
  }
  return grid;
}

// The letters at `position` of `row`, then those up to `reach` positions left and right of it.
void CollectRow(const LetterGrid& grid, int row, int position, int reach, std::string& out) {
  const auto collect = [&](int p) {
    for (const char letter : grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(p)])
      AddLetter(out, letter);
  };
  collect(position);
  for (int p = position - 1; p >= 0 && p >= position - reach; --p) collect(p);
  for (int p = position + 1; p < kGridPositions && p <= position + reach; ++p) collect(p);
}

}  // namespace

char DictionaryLetter(LanguageEngine& engine, char16_t displayCharacter) {
  return static_cast<char>(engine.LowerCodedChar(engine.EncodeChar(displayCharacter)) & 0xFF);
}

LetterLayout FullQwertyLayout(SurfaceProvider& provider, LanguageEngine& engine, bool mistypingCorrection) {
  LetterLayout layout{"Full QWERTY", kKeyboardFullQwerty, kQwertyLetterFirst, {}, {}};
  layout.letters.resize(kQwertyEntries);
  layout.secondLetters.resize(kQwertyEntries);
  const LetterGrid grid = QwertyGrid(provider, engine);
  for (std::size_t n = 0; n < kQwertyKeys; ++n) {
    const std::size_t slot = n < kKeysBeforeSpace ? n : n + 2;
    const int row = static_cast<int>(slot / kSlotsPerRow);
    const int position = static_cast<int>(3 * (slot % kSlotsPerRow / 2) + 2 * (slot % 2));
    std::string& out = layout.letters[n];
    CollectRow(grid, row, position, mistypingCorrection ? kNeighbourReach : 0, out);
    if (!mistypingCorrection) continue;
    if (row > 0) CollectRow(grid, row - 1, position, 0, out);
    if (row < kGridRows - 1) CollectRow(grid, row + 1, position, 0, out);
  }
  return layout;
}

LetterLayout VexaLayout(SurfaceProvider& provider, LanguageEngine& engine) {
  // Each Vexa key is one cell of the Full QWERTY grid: the two half keys side by side.
  const LetterLayout qwerty = FullQwertyLayout(provider, engine, false);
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
                                        LanguageEngine& engine, bool mistypingCorrection) {
  if (name == "qwerty") return FullQwertyLayout(provider, engine, mistypingCorrection);
  if (name == "vexa") return VexaLayout(provider, engine);
  if (name == "phone") return PhonePadLayout(provider, engine);
  return std::nullopt;
}
