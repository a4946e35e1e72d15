/*
 * Holds the pages as constant tables and turns one table into key objects on request. C, P and W
 * write the table rows, MakeKey picks the key class from a row's type, and MakeSymbolPageKeys
 * walks a table in order, so a row's place in its table is its cell. The one text that does not
 * come from the tables is the domain key's, which is read from the settings when the key is made.
 */
#include "ime/panels/symbol_pad/symbol_pages.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ime/core/config/config_store.h"
#include "ime/core/config/setting_text.h"
#include "ime/panels/symbol_pad/symbol_keys.h"

namespace {

// A key of a page: a character (C), a pair typed as one text (P) or a web text (W). The glyphs
// are cells of the glyph strip.
struct SymbolSpec {
  enum Type { kChar, kPair, kWeb } type;
  std::u16string_view text;  // C: the character's code as its only unit
  std::array<std::uint16_t, 4> glyphs;
  int argument;  // P: cursor moves; W: kind
};

constexpr SymbolSpec C(std::u16string_view code, std::uint16_t glyph) {
  return {SymbolSpec::kChar, code, {glyph}, 0};
}
constexpr SymbolSpec P(std::u16string_view text, std::array<std::uint16_t, 4> glyphs, int cursorMoves) {
  return {SymbolSpec::kPair, text, glyphs, cursorMoves};
}
// Carries no glyphs, since WebTextKey is not given any from the row.
constexpr SymbolSpec W(std::u16string_view text, WebTextKey::Kind kind) {
  return {SymbolSpec::kWeb, text, {}, kind};
}

constexpr SymbolSpec kPage1[] = {
    C(u"?", 28), C(u".", 102), C(u",", 101), C(u"!", 0), C(u"-", 60), C(u"(", 7),  C(u")", 8), C(u":", 23),
    C(u"'", 61), C(u"\"", 1),  C(u";", 24),  C(u"&", 5), C(u"@", 29), C(u"_", 96), C(u"$", 3),
};
// Read five at a time, the rows are "+123=", "*456." and "/7890", which keeps the digits in blocks
// of three.
constexpr SymbolSpec kPage2[] = {
    C(u"+", 10), C(u"1", 14),  C(u"2", 15), C(u"3", 16), C(u"=", 26), C(u"*", 9),  C(u"4", 17), C(u"5", 18),
    C(u"6", 19), C(u".", 102), C(u"/", 12), C(u"7", 20), C(u"8", 21), C(u"9", 22), C(u"0", 13),
};
// The domain key's text is the web text setting's.
constexpr SymbolSpec kPage3[] = {
    P(u"<>", {25, 27}, 1),
    P(u"()", {7, 8}, 1),
    P(u"\"\"", {1, 1}, 1),
    P(u"''", {6, 6}, 1),
    P(u"[]", {56, 58}, 1),
    P(u"{}", {88, 90}, 1),
    P(u"\u300A\u300B", {256, 257}, 1),
    P(u"\u00A1!", {98, 0}, 1),
    P(u"\u00BF?", {97, 28}, 1),
    P(u"...", {260, 260, 260}, 0),
    W(u"www.*.com", WebTextKey::kWwwDotCom),
    W(u"http://", WebTextKey::kHttp),
    W(u"www.", WebTextKey::kWww),
    W(u".com", WebTextKey::kDotCom),
    W(u"", WebTextKey::kDomain),
};
// The euro is written as U+0080, not U+20AC, because CharKey expects code 128 for it.
constexpr SymbolSpec kPage4[] = {
    C(u"\u00A5", 94), C(u"\u00A3", 93), C(u"\u0080", 95),     C(u"$", 3),           C(u"#", 2),
    C(u"%", 4),       C(u"~", 91),      C(u"^", 59),          C(u"<", 25),          C(u">", 27),
    C(u"|", 89),      C(u"\\", 57),     P(u":)", {23, 8}, 0), P(u":(", {23, 7}, 0), P(u":-)", {23, 60, 8}, 0),
};
// Thirteen rows, so cells 13 and 14 stay empty. Emoticons have 0 cursor moves and leave the cursor
// after the text.
constexpr SymbolSpec kPage5[] = {
    P(u":-(", {23, 60, 7}, 0),  P(u"^-^", {59, 60, 59}, 0), P(u":'(", {23, 6, 7}, 0),
    P(u":>", {23, 27}, 0),      P(u":<", {23, 25}, 0),      P(u":|", {23, 89}, 0),
    P(u":-O", {23, 60, 44}, 0), P(u":-D", {23, 60, 33}, 0), P(u":-P", {23, 60, 45}, 0),
    P(u":P", {23, 45}, 0),      P(u":D", {23, 33}, 0),      P(u";)", {24, 8}, 0),
    P(u":@", {23, 29}, 0),
};
// Spans let the tables differ in length. The order here is the page order, and the count has to
// match SymbolPad::kPageCount: a page without a table would come out empty.
constexpr std::array<std::span<const SymbolSpec>, 5> kPages = {kPage1, kPage2, kPage3, kPage4, kPage5};

KeyButton* MakeKey(KeyboardHost* host, const SymbolSpec& spec, int cell) {
  switch (spec.type) {
    case SymbolSpec::kChar:
      // Takes the first unit of the text, so a character row must not be empty.
      return new CharKey(host, spec.text.front(), cell, spec.glyphs[0]);
    case SymbolSpec::kPair:
      return new PairKey(host, spec.text, cell, spec.glyphs, spec.argument);
    case SymbolSpec::kWeb:
      break;
  }
  // W stored the kind as a plain int in `argument`; this turns it back.
  const auto kind = static_cast<WebTextKey::Kind>(spec.argument);
  const std::u16string_view text =
      kind == WebTextKey::kDomain ? TextOf(ConfigStore::Instance()->WebText) : spec.text;
  return new WebTextKey(host, text, cell, kind);
}

}  // namespace

// Returns raw pointers from `new`, which the caller must hand to an owner such as SymbolPage.
std::vector<KeyButton*> MakeSymbolPageKeys(KeyboardHost* host, int index) {
  std::vector<KeyButton*> keys;
  // An index outside the tables gives an empty list, not an error.
  if (index < 0 || index >= static_cast<int>(kPages.size())) return keys;
  // The size before the push is the new key's cell: 0 for the first key, 14 for the fifteenth.
  for (const SymbolSpec& spec : kPages[static_cast<std::size_t>(index)])
    keys.push_back(MakeKey(host, spec, static_cast<int>(keys.size())));
  return keys;
}
