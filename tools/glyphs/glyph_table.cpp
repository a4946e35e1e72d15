/*
 * Reads the glyph table text into two lists, glyph cells and icon cells, and looks up the cell of
 * a character. Load reads the file and hands its text to Parse, which checks each line as it comes
 * and the "alt" lines once all are read. The first error ends parsing with no table, so a caller
 * never gets a partly filled one.
 */
#include "tools/glyphs/glyph_table.h"

#include <algorithm>
#include <set>

#include "tools/text_lines/text_lines.h"

namespace {
std::optional<std::uint16_t> ParseCell(std::string_view token) {
  const std::optional<std::uint32_t> value = ParseNumberToken(token);
  // Cells are stored in 16 bits; a larger number is refused here, since the cast would wrap 65536
  // to 0.
  if (!value || *value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}
}  // namespace

std::optional<GlyphTable> GlyphTable::Parse(std::string_view text, const std::string& source,
                                            std::string* error) {
  GlyphTable table;
  // Separate sets: glyph 1 and icon 1 may both exist, as they lie in different strips.
  std::set<std::uint16_t> glyphCells, iconCells;
  std::set<char16_t> firstCells;
  std::vector<std::pair<char16_t, int>> alternativeLines;
  const auto failAt = [&](int line, std::string_view message) {
    if (error != nullptr) *error = LineError(source, line, message);
    return std::nullopt;
  };
  for (const TextLine& line : SplitTextLines(text)) {
    const auto fail = [&](std::string_view message) { return failAt(line.number, message); };
    const std::vector<std::string>& t = line.tokens;
    // A fourth word other than "alt" fails this test and ends in the general error below.
    if (t[0] == "glyph" && (t.size() == 3 || (t.size() == 4 && t[3] == "alt"))) {
      const std::optional<std::uint16_t> index = ParseCell(t[1]);
      const std::optional<char16_t> character = ParseCharToken(t[2]);
      if (!index || !character) return fail("expected: glyph <index> <character> [alt]");
      const bool alternative = t.size() == 4;
      if (!glyphCells.insert(*index).second) return fail("glyph cell given twice");
      if (alternative) {
        // Only noted here, since the character's first cell may stand further down. Several "alt"
        // cells of one character are allowed.
        alternativeLines.emplace_back(*character, line.number);
      } else if (!firstCells.insert(*character).second) {
        return fail("character given twice");
      }
      table.glyphs_.push_back({*index, *character, alternative});
    } else if (t[0] == "icon" && t.size() == 3) {
      const std::optional<std::uint16_t> cell = ParseCell(t[1]);
      if (!cell) return fail("expected: icon <cell> <name>");
      if (!iconCells.insert(*cell).second) return fail("icon cell given twice");
      table.icons_.push_back({*cell, t[2]});
    } else {
      return fail("expected a glyph or icon line");
    }
  }
  // Reports the line of the "alt" cell itself, not the end of the text.
  for (const auto& [character, line] : alternativeLines) {
    if (!firstCells.contains(character))
      return failAt(line, "\"alt\" cell of a character without a first cell");
  }
  return table;
}

std::optional<GlyphTable> GlyphTable::Load(const std::string& path, std::string* error) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    if (error != nullptr) *error = path + ": cannot read the glyph table";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

std::optional<std::uint16_t> GlyphTable::GlyphOf(char16_t character) const {
  // Skips "alt" cells, so the answer doesn't depend on the order of the lines; Parse lets a
  // character have just one other cell.
  const auto found = std::find_if(glyphs_.begin(), glyphs_.end(), [&](const GlyphCell& glyph) {
    return glyph.character == character && !glyph.alternative;
  });
  if (found == glyphs_.end()) return std::nullopt;
  return found->index;
}
