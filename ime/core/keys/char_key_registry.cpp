#include "ime/core/keys/char_key_registry.h"

#include <algorithm>
#include <map>
#include <new>
#include <string_view>

#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/keys/static_keys.h"

namespace {

constexpr std::size_t kAlphabetSize = 26;
constexpr std::uint16_t kFirstLowerGlyph = 62;
constexpr std::uint16_t kFirstUpperGlyph = 30;

struct AccentedLetter {
  char16_t letter;
  std::uint16_t glyphIndex;
};

// Each half in menu order; the upper half holds a second ß, the capital form of the key.
constexpr AccentedLetter kLowerAccents[] = {
    {u'à', 132}, {u'á', 133}, {u'â', 134}, {u'ã', 135}, {u'ä', 136}, {u'å', 131}, {u'æ', 104}, {u'è', 137},
    {u'é', 138}, {u'ê', 139}, {u'ë', 140}, {u'ì', 141}, {u'í', 142}, {u'î', 143}, {u'ï', 144}, {u'ò', 145},
    {u'ó', 146}, {u'ô', 147}, {u'õ', 148}, {u'ö', 149}, {u'ø', 158}, {u'œ', 171}, {u'ù', 150}, {u'ú', 151},
    {u'û', 152}, {u'ü', 153}, {u'ç', 154}, {u'ñ', 155}, {u'ń', 177}, {u'ý', 162}, {u'ÿ', 167}, {u'ß', 100},
    {u'ś', 179}, {u'š', 169}, {u'ł', 175}, {u'ź', 181}, {u'ż', 183}, {u'ž', 189},
};
constexpr AccentedLetter kUpperAccents[] = {
    {u'À', 107}, {u'Á', 108}, {u'Â', 109}, {u'Ã', 110}, {u'Ä', 111}, {u'Å', 106}, {u'Æ', 105}, {u'È', 112},
    {u'É', 113}, {u'Ê', 114}, {u'Ë', 115}, {u'Ì', 116}, {u'Í', 117}, {u'Î', 118}, {u'Ï', 119}, {u'Ò', 120},
    {u'Ó', 121}, {u'Ô', 122}, {u'Õ', 123}, {u'Ö', 124}, {u'Ø', 157}, {u'Œ', 170}, {u'Ù', 125}, {u'Ú', 126},
    {u'Û', 127}, {u'Ü', 128}, {u'Ç', 129}, {u'Ñ', 130}, {u'Ń', 176}, {u'Ý', 161}, {u'Ÿ', 166}, {u'ß', 100},
    {u'Ś', 178}, {u'Š', 168}, {u'Ł', 174}, {u'Ź', 180}, {u'Ż', 182}, {u'Ž', 188},
};
constexpr std::size_t kAccentsPerCase = std::size(kLowerAccents);
static_assert(std::size(kUpperAccents) == kAccentsPerCase);

struct VariantRow {
  char16_t base;
  std::u16string_view accents;
};

constexpr VariantRow kVariantRows[] = {
    {u'A', u"ÀÁÂÃÄÅÆ"}, {u'a', u"àáâãäåæ"}, {u'C', u"Ç"},   {u'c', u"ç"},   {u'E', u"ÈÉÊË"}, {u'e', u"èéêë"},
    {u'I', u"ÌÍÎÏ"},    {u'i', u"ìíîï"},    {u'L', u"Ł"},   {u'l', u"ł"},   {u'N', u"ÑŃ"},   {u'n', u"ñń"},
    {u'O', u"ÒÓÔÕÖØŒ"}, {u'o', u"òóôõöøœ"}, {u'S', u"ßŚŠ"}, {u's', u"ßśš"}, {u'U', u"ÙÚÛÜ"}, {u'u', u"ùúûü"},
    {u'Y', u"ÝŸ"},      {u'y', u"ýÿ"},      {u'Z', u"ŹŻŽ"}, {u'z', u"źżž"},
};

// The key code of an accented letter is its character, except Ÿ, which the dictionaries know by
// its Windows-1252 value. A code beyond 8 bits is no dictionary letter: such a key is sent as it
// stands and never joins the word being typed.
LetterKey MakeAccentKey(const AccentedLetter& accent, bool upper) {
  const std::uint16_t code = accent.letter == u'Ÿ' ? 0x9F : accent.letter;
  const KeyFlags flags = code <= 0xFF ? kCharacterKeyFlags : KeyFlags{};
  return LetterKey(code, std::u16string_view(&accent.letter, 1), flags, accent.glyphIndex, upper);
}

struct CharacterKeys {
  std::vector<LetterKey> lower;
  std::vector<LetterKey> upper;
  std::vector<LetterKey> lowerAccents;
  std::vector<LetterKey> upperAccents;
  // Node-based, so the address of a key made on demand never changes.
  std::map<char16_t, LetterKey> others;

  CharacterKeys() {
    for (std::size_t i = 0; i < kAlphabetSize; ++i) {
      const auto offset = static_cast<char16_t>(i);
      const char16_t small = u'a' + offset;
      const char16_t capital = u'A' + offset;
      lower.emplace_back(small, std::u16string_view(&small, 1), kCharacterKeyFlags,
                         kFirstLowerGlyph + offset);
      upper.emplace_back(capital, std::u16string_view(&capital, 1), kCharacterKeyFlags,
                         kFirstUpperGlyph + offset, true);
    }
    for (const AccentedLetter& accent : kLowerAccents) lowerAccents.push_back(MakeAccentKey(accent, false));
    for (const AccentedLetter& accent : kUpperAccents) upperAccents.push_back(MakeAccentKey(accent, true));
  }
};

CharacterKeys& Keys() {
  // Deliberately never freed: the keys handed out stay valid until the process ends.
  static CharacterKeys* const keys = new CharacterKeys;
  return *keys;
}

}  // namespace

KeyObject* CharKeyRegistry::KeyForChar(char16_t character, std::uint16_t glyphIndex) {
  CharacterKeys& keys = Keys();
  if (character >= u'a' && character <= u'z') return &keys.lower[character - u'a'];
  if (character >= u'A' && character <= u'Z') return &keys.upper[character - u'A'];
  try {
    const char16_t label = NormalizeKeyChar(character);
    return &keys.others
                .try_emplace(character, character, std::u16string_view(&label, 1), KeyFlags{}, glyphIndex)
                .first->second;
  } catch (const std::bad_alloc&) {
    // Nothing is cached, so a later request tries again; a null key is ignored by the controller.
    return nullptr;
  }
}

std::vector<KeyObject*> CharKeyRegistry::AccentVariants(char16_t baseLetter) {
  const auto row = std::ranges::find(kVariantRows, baseLetter, &VariantRow::base);
  if (row == std::end(kVariantRows)) return {};
  const bool upper = baseLetter >= u'A' && baseLetter <= u'Z';
  std::vector<LetterKey>& accents = upper ? Keys().upperAccents : Keys().lowerAccents;
  std::vector<KeyObject*> variants;
  for (char16_t letter : row->accents) {
    const auto key = std::ranges::find(accents, letter, [](const LetterKey& k) { return k.Label().front(); });
    variants.push_back(&*key);
  }
  return variants;
}

KeyObject* CharKeyRegistry::SpecialKey(int pathClass) {
  constexpr int kFirstPathClass = 2;
  auto& strokes = StaticKeys().strokes;
  const int index = pathClass - kFirstPathClass;
  if (index < 0 || index >= static_cast<int>(strokes.size())) return nullptr;
  return &strokes[static_cast<std::size_t>(index)];
}
