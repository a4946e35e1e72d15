/*
 * Builds symbol faces from a table of 28 slots, replacing the table's entry with a full-width one
 * where that is asked for and exists. NextSymbolFace takes its slot from one counter shared by all
 * callers, so the order of the calls alone decides which symbol each gets.
 */
#include "ime/panels/surface/symbol_faces.h"

#include <array>
#include <cstdint>

namespace {

struct SymbolSlot {
  std::uint16_t code;
  std::uint16_t glyph;
  char16_t label;
};

// The index is the slot number that kFullWidth and AddsSpace refer to, so "?" has to stay at 13
// unless both change with it.
constexpr std::array<SymbolSlot, kSymbolFaceCount> kSymbols{{
    {49, 14, u'1'},  {50, 15, u'2'}, {51, 16, u'3'}, {52, 17, u'4'},  {53, 18, u'5'},  {54, 19, u'6'},
    {55, 20, u'7'},  {56, 21, u'8'}, {57, 22, u'9'}, {48, 13, u'0'},  {40, 7, u'('},   {58, 23, u':'},
    {41, 8, u')'},   {63, 28, u'?'}, {33, 0, u'!'},  {44, 101, u','}, {46, 102, u'.'}, {64, 29, u'@'},
    {39, 61, u'\''}, {34, 1, u'"'},  {37, 4, u'%'},  {92, 57, u'\\'}, {47, 12, u'/'},  {59, 24, u';'},
    {45, 60, u'-'},  {95, 96, u'_'}, {36, 3, u'$'},  {38, 5, u'&'},
}};

// The full-width forms; their codes are the characters' GB2312 codes, which the Chinese engines
// commit as they are.
struct FullWidthSlot {
  int slot;
  SymbolSlot symbol;
};
// A slot not listed keeps its plain symbol even in full width: slot 17 stays "@".
constexpr std::array<FullWidthSlot, 6> kFullWidth{{
    {13, {0xA3BF, 28, u'\uFF1F'}},
    {14, {0xA3A1, 0, u'\uFF01'}},
    {15, {0xA3AC, 101, u'\uFF0C'}},
    {16, {0xA1A3, 103, u'\u3002'}},
    {18, {0xA1B0, 258, u'\u201C'}},
    {19, {0xA1B1, 259, u'\u201D'}},
}};

// "?", "!", "," and "." end a sentence part and take the automatic space.
bool AddsSpace(int slot) { return slot >= 13 && slot <= 16; }

int turn = 0;

}  // namespace

std::unique_ptr<LetterKey> SymbolFace(int slot, bool fullWidth) {
  SymbolSlot symbol = kSymbols[static_cast<std::size_t>(slot)];
  if (fullWidth) {
    for (const FullWidthSlot& form : kFullWidth) {
      if (form.slot == slot) symbol = form.symbol;
    }
  }
  // The flag follows the slot, not the form, so the full-width stop of slot 16 adds a space too.
  const KeyFlags flags{.addsSpace = AddsSpace(slot)};
  return std::make_unique<LetterKey>(symbol.code, std::u16string_view(&symbol.label, 1), flags, symbol.glyph);
}

std::unique_ptr<LetterKey> NextSymbolFace(bool fullWidth) {
  const int slot = turn;
  // Slot 27 is followed by slot 0.
  turn = (turn + 1) % kSymbolFaceCount;
  return SymbolFace(slot, fullWidth);
}

void ResetSymbolFaceTurn() { turn = 0; }
