#pragma once
// The one table of the skin's glyph cells (data/glyphs/glyphs.txt): which character each cell of
// the glyph strips draws and which picture each cell of the icon strip shows. The surface
// compiler takes key glyph indexes from it and the skin generator draws the cells it names.
//
//   glyph <index> <character> [alt]   a cell of "style1.png" (large) and "style2.png" (small);
//                                     "alt": a further cell of a character that has one already
//   icon <cell> <name>                a cell of "sym_special.png"; key faces address it as
//                                     0xF000 + cell

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GlyphCell {
  std::uint16_t index = 0;
  char16_t character = 0;
  bool alternative = false;
};

struct IconCell {
  std::uint16_t cell = 0;
  std::string name;
};

class GlyphTable {
 public:
  // Nullopt with a message "source:line: ..." for a malformed line, a cell given twice or a
  // character given twice without "alt".
  static std::optional<GlyphTable> Parse(std::string_view text, const std::string& source,
                                         std::string* error);
  static std::optional<GlyphTable> Load(const std::string& path, std::string* error);

  // The cell keys use for a character.
  std::optional<std::uint16_t> GlyphOf(char16_t character) const;
  const std::vector<GlyphCell>& Glyphs() const { return glyphs_; }
  const std::vector<IconCell>& Icons() const { return icons_; }

 private:
  std::vector<GlyphCell> glyphs_;
  std::vector<IconCell> icons_;
};
