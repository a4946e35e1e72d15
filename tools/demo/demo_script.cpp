/*
 * Works out where to tap for each letter of a short demo text and writes the taps as a play
 * script. The path runs from a folder name to its text, then letter by letter through the
 * surface's key records to a record index, and by that index to a screen point. Records and
 * centres must therefore number the letter keys alike. The centres follow ConfigStore at the
 * moment of the call, so the screen has to be set up first.
 */
#include "tools/demo/demo_script.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ime/core/config/config_store.h"
#include "ime/keyboard/toolbar_strip.h"
#include "ime/panels/surface/bottom_row.h"
#include "platform/text/utf16.h"

namespace {

constexpr int kGridColumns = 5;
constexpr int kTipsOnFirstStart = 3;

struct FolderText {
  std::string_view folder;
  DemoText text;
};

// Everyday words each dictionary ranks first for their letters.
const std::array<FolderText, 8> kDemoTexts = {{
    {"english", {"hello world", "hello world "}},
    {"german", {"hallo welt", "hallo Welt "}},
    {"french", {"bonjour monde", "bonjour monde "}},
    {"spanish", {"hola mundo", "hola mundo "}},
    {"italian", {"ciao mondo", "ciao mondo "}},
    {"dutch", {"hallo wereld", "hallo wereld "}},
    {"swedish", {"god morgon", "god morgon "}},
    {"russian", {"привет мир", "привет мир "}},
}};

// The centre of a cell of the key grid, or of its left (0) or right (1) half, below the candidate
// bar's row.
ScreenPoint CellCentre(const ConfigStore& config, int left, int top, int cell, int half) {
  const int column = config.ColumnWidth();
  int x = left + (cell % kGridColumns) * column;
  // A negative half aims at the whole cell. With left 0 and a column of 48, cell 6 lies in column
  // 1: half -1 gives x = 72, half 0 gives 60 and half 1 gives 84.
  x += half < 0 ? column / 2 : half * (column / 2) + column / 4;
  const int y = top + (1 + cell / kGridColumns) * config.RowHeight() + config.RowHeight() / 2;
  return {x, y};
}

}  // namespace

QwertyKeyCentres CurrentQwertyKeyCentres() {
  const ConfigStore& config = *ConfigStore::Instance();
  // The panel stands at the bottom of the screen: four rows, then the toolbar's strip.
  const int panelHeight = 4 * config.RowHeight() + ToolbarStripHeight(config);
  const int top = config.ScreenHeight() - panelHeight;
  const int left = ConfigStore::IsLandscape() ? config.LandscapeOffset() : 0;
  const BottomRowCells bottom = BottomRowCellsOf(SpaceArrangement());
  QwertyKeyCentres keys;
  // Two neighbouring numbers share a cell, the even one on its left half: n = 13 gives cell 1 * 5
  // + 3 / 2 = 6, right half, and n = 25 takes bottom.keys[2], right half.
  for (int n = 0; n < static_cast<int>(kLetterKeyRecords); ++n) {
    // Ten half keys to each of the two upper rows; the bottom row's eight halves fill the four
    // keys beside the space control.
    const int cell =
        n < 20 ? (n / 10) * kGridColumns + (n % 10) / 2 : bottom.keys[static_cast<std::size_t>((n - 20) / 2)];
    keys.letters.push_back(CellCentre(config, left, top, cell, n % 2));
  }
  keys.space = CellCentre(config, left, top, bottom.space, -1);
  keys.tipDismissal = {config.ScreenWidth() / 2, top + 2 * config.RowHeight()};
  return keys;
}

std::optional<DemoText> DemoTextFor(std::string_view surfaceFolder) {
  for (const FolderText& entry : kDemoTexts) {
    if (entry.folder == surfaceFolder) return entry.text;
  }
  return std::nullopt;
}

std::optional<std::string> DemoScript(const SurfaceFile& surface, const DemoText& text,
                                      const QwertyKeyCentres& keys, std::string* error) {
  const auto tap = [](ScreenPoint point) {
    return "tap " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
  };
  std::string script =
      "# On a first start the keyboard shows its one-time gesture tips: a tap dismisses each.\n";
  for (int tip = 0; tip < kTipsOnFirstStart; ++tip) script += tap(keys.tipDismissal);
  // The added blank ends the last word like the others; without it that word would get neither its
  // screenshot nor the SPACE behind the closing blank of the expected text.
  const std::u16string typed = Utf8ToUtf16(text.typed) + u" ";
  int word = 0;
  for (const char16_t character : typed) {
    if (character == u' ') {
      // The screenshot comes before the SPACE, while the word is still being entered.
      script += "wait 100\nscreenshot \"demo-" + std::to_string(++word) + ".png\"\n" + tap(keys.space);
      continue;
    }
    const auto& records = surface.description.keys;
    // The match is exact, without folding case, and stops at the letter records, so the index
    // found also fits keys.letters.
    const auto key = std::find_if(records.begin(), records.begin() + kLetterKeyRecords,
                                  [&](const KeyRecord& record) { return record.character[0] == character; });
    if (key == records.begin() + kLetterKeyRecords) {
      *error = "\"" + Utf16ToUtf8(std::u16string(1, character)) + "\" has no letter key on " +
               Utf16ToUtf8(surface.name);
      return std::nullopt;
    }
    script += tap(keys.letters[static_cast<std::size_t>(key - records.begin())]);
  }
  return script + "expect-text \"" + text.expected + "\"\n";
}
