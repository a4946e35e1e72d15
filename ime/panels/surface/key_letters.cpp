#include "ime/panels/surface/key_letters.h"

#include <vector>

#include "engine/api/key_input.h"
#include "engine/api/key_record.h"
#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"
#include "ime/panels/surface/bottom_row.h"

namespace {

// The Full QWERTY grid: three rows of five cells, each cell three positions wide with its two
// half keys at the first and the last.
constexpr int kGridRows = 3;
constexpr int kCellsPerRow = 5;
constexpr int kPositionsPerCell = 3;
constexpr int kGridPositions = kCellsPerRow * kPositionsPerCell;
constexpr int kVexaKeys = 14;
constexpr int kFirstBottomVexaKey = 10;
constexpr int kPhonePadGroups = 9;
// The neighbours mistyping correction adds: two positions (the next half key) either side.
constexpr int kNeighbourReach = 2;

using LetterGrid = std::array<std::array<std::vector<char16_t>, kGridPositions>, kGridRows>;

class LetterCollector {
 public:
  explicit LetterCollector(LanguageEngine& engine) : engine_(engine) {}

  void Add(char16_t c, std::string& out) const {
    const char letter = DictionaryLetter(engine_, c);
    if (out.find(letter) == std::string::npos) out.push_back(letter);
  }

  // The characters at `position` of `row`, then those up to `left` positions left of it and
  // `right` positions right of it.
  void AddRow(const LetterGrid& grid, int row, int position, int left, int right, std::string& out) const {
    const auto& lists = grid[static_cast<std::size_t>(row)];
    const auto collect = [&](int p) {
      for (const char16_t c : lists[static_cast<std::size_t>(p)]) Add(c, out);
    };
    collect(position);
    for (int p = position - 1; p >= 0 && p >= position - left; --p) collect(p);
    for (int p = position + 1; p < kGridPositions && p <= position + right; ++p) collect(p);
  }

 private:
  LanguageEngine& engine_;
};

// The character each half key's unshifted face types, with that letter's further characters, at
// the key's place for the arrangement of the bottom row.
LetterGrid FillLetterGrid(SurfaceProvider& provider, int arrangement) {
  LetterGrid grid;
  const BottomRowCells bottom = BottomRowCellsOf(arrangement);
  for (int i = 0; i < kVexaKeys; ++i) {
    const int cell =
        i < kFirstBottomVexaKey ? i : bottom.keys[static_cast<std::size_t>(i - kFirstBottomVexaKey)];
    for (int half = 0; half < 2; ++half) {
      KeyRecord record;
      provider.GetKeyRecord(kQwertyLetterFirst + 2 * i + half, &record);
      const char16_t c = record.character[0];
      // A face that is no letter key sends its character itself and stands for no letter.
      if (record.characterFlag[0] == 0 || c == 0 || c == 0xFFFF) continue;
      std::vector<char16_t>& list =
          grid[static_cast<std::size_t>(cell / kCellsPerRow)]
              [static_cast<std::size_t>(kPositionsPerCell * (cell % kCellsPerRow) + 2 * half)];
      list.push_back(c);
      provider.AppendKeyOutput(provider.ToLowerChar(c), &list);
    }
  }
  return grid;
}

// A Phone Pad group's characters and, after each, the further characters gathered so far.
std::string GroupLetters(SurfaceProvider& provider, const LetterCollector& letters, int groupCode) {
  std::string out;
  std::vector<char16_t> further;
  for (int index = 0; index < provider.GetGroupKeyCount(groupCode); ++index) {
    KeyRecord record;
    provider.GetGroupKeyRecord(groupCode, index, &record);
    letters.Add(record.character[0], out);
    provider.AppendKeyOutput(record.character[0], &further);
    for (const char16_t c : further) letters.Add(c, out);
  }
  return out;
}

}  // namespace

KeyLetterTables BuildKeyLetterTables(SurfaceProvider& provider, LanguageEngine& engine,
                                     const KeyLetterOptions& options) {
  KeyLetterTables tables;
  const LetterCollector letters(engine);
  const int spacePosition =
      kPositionsPerCell * (BottomRowCellsOf(options.arrangement).space - (kGridRows - 1) * kCellsPerRow);
  const LetterGrid grid = options.letterKeys ? FillLetterGrid(provider, options.arrangement) : LetterGrid();
  const bool western = provider.GetEngineType() == kEngineWestern;
  const int reach = options.wideNeighbours ? kNeighbourReach : 0;

  std::size_t n = 0;
  for (int row = 0; row < kGridRows; ++row) {
    for (int p = 0; p < kGridPositions;) {
      if (row == kGridRows - 1 && p == spacePosition) {
        p += kPositionsPerCell;
        continue;
      }
      std::string& out = tables.qwerty[n++];
      if (!options.mistypingCorrection) {
        letters.AddRow(grid, row, p, 0, 0, out);
      } else {
        letters.AddRow(grid, row, p, kNeighbourReach, kNeighbourReach, out);
        if (western) {
          if (row > 0) letters.AddRow(grid, row - 1, p, reach, reach, out);
          if (row < kGridRows - 1) letters.AddRow(grid, row + 1, p, reach, reach, out);
        }
      }
      // From a cell's left half to its right half, then on to the next cell.
      p += p % kPositionsPerCell == 0 ? 2 : 1;
    }
  }

  std::size_t m = 0;
  for (int row = 0; row < kGridRows; ++row) {
    for (int p = 0; p < kGridPositions; p += kPositionsPerCell) {
      if (row == kGridRows - 1 && p == spacePosition) continue;
      letters.AddRow(grid, row, p, 0, 2, tables.vexa[m++]);
    }
  }

  for (int g = 1; g < kPhonePadGroups; ++g) {
    tables.phonePad[static_cast<std::size_t>(g)] = GroupLetters(provider, letters, kPhonePadGroupFirst + g);
  }
  return tables;
}

char DictionaryLetter(LanguageEngine& engine, char16_t displayCharacter) {
  return static_cast<char>(engine.LowerCodedChar(engine.EncodeChar(displayCharacter)) & 0xFF);
}
