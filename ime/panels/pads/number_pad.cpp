#include "ime/panels/pads/number_pad.h"

#include <memory>
#include <string_view>

#include "ime/core/keys/letter_key.h"
#include "ime/panels/pads/key_button.h"
#include "ime/panels/surface/text_keys.h"

namespace {

constexpr KeyFlags kPadCharacterFlags{.addsSpace = true};

// A key of the pad: in a grid cell, or (kSideSlot) side control `side`. The second symbol is
// sent as a word when `secondIsWord` is set.
struct PadKeySpec {
  int cell;
  int side;
  char16_t tap;
  std::uint16_t tapGlyph;
  std::u16string_view second;
  std::uint16_t secondGlyph;
  bool secondIsWord;
};

constexpr int kSideSlot = FixedPad::kSideSlot;
constexpr PadKeySpec kKeys[] = {
    {kSideSlot, 1, u':', 23, u"$", 3, true},  {1, 0, u'1', 14, u"(", 7, false},
    {2, 0, u'2', 15, u";", 24, false},        {3, 0, u'3', 16, u")", 8, false},
    {kSideSlot, 2, u',', 101, u"", 0, false}, {kSideSlot, 3, u'-', 60, u"\u20AC", 95, true},
    {6, 0, u'4', 17, u"+", 10, false},        {7, 0, u'5', 18, u"/", 12, false},
    {8, 0, u'6', 19, u"*", 9, false},         {kSideSlot, 4, u'.', 102, u"", 0, false},
    {kSideSlot, 5, u'0', 13, u"%", 4, false}, {11, 0, u'7', 20, u"=", 26, false},
    {12, 0, u'8', 21, u"|", 89, false},       {13, 0, u'9', 22, u"^", 59, false},
};

std::unique_ptr<KeyObject> CharacterKey(char16_t character, std::uint16_t glyph) {
  return std::make_unique<LetterKey>(character, std::u16string_view(&character, 1), kPadCharacterFlags,
                                     glyph);
}

std::unique_ptr<KeyObject> SecondKey(const PadKeySpec& spec) {
  if (spec.second.empty()) return nullptr;
  // The glyph is the word key's picture on the pad; the word goes out as the commit learns it.
  if (spec.secondIsWord) return std::make_unique<WordKey>(spec.second, 0, spec.secondGlyph);
  return CharacterKey(spec.second.front(), spec.secondGlyph);
}

}  // namespace

NumberPad::NumberPad(KeyboardHost* host) : FixedPad(host) {
  for (const PadKeySpec& spec : kKeys) {
    AddKey(new KeyButton(host, StartCell(spec.cell), CharacterKey(spec.tap, spec.tapGlyph), SecondKey(spec)),
           spec.cell, spec.side);
  }
  FinishSides();
}
