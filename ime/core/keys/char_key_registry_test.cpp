/*
 * Checks which key object the registry hands out for a character, a base letter or a slide-path
 * class, and what that key carries. The keys live in one table for the whole process, so the tests
 * share it: a key made on demand in one test is still there, with its first glyph, in the next.
 * Comparisons of KeyObject pointers therefore test identity, while the code, label, glyph and
 * flags are checked against values written out here.
 */
#include "ime/core/keys/char_key_registry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ime/core/keys/static_keys.h"

namespace {

// Joins the labels in the order of the keys, so one string comparison covers both the choice and
// the menu order.
std::u16string Labels(const std::vector<KeyObject*>& keys) {
  std::u16string labels;
  for (const KeyObject* key : keys) labels += key->Label();
  return labels;
}

}  // namespace

TEST(CharKeyRegistry, LettersComeFromTheLetterTablesWhateverTheGlyphAsked) {
  for (char16_t offset = 0; offset < 26; ++offset) {
    const char16_t small = u'a' + offset;
    const char16_t capital = u'A' + offset;
    // Glyph 5 lies outside both letter ranges, 62 to 87 and 30 to 55, so a key that took the
    // requested glyph would fail the checks below.
    const KeyObject* lower = CharKeyRegistry::KeyForChar(small, 5);
    const KeyObject* upper = CharKeyRegistry::KeyForChar(capital, 5);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(lower, CharKeyRegistry::KeyForChar(small, 9));
    EXPECT_EQ(lower->KeyCode(), small);
    EXPECT_EQ(upper->KeyCode(), capital);
    EXPECT_EQ(lower->Label(), std::u16string(1, small));
    EXPECT_EQ(upper->Label(), std::u16string(1, capital));
    EXPECT_EQ(lower->GlyphIndex(), 62 + offset);
    EXPECT_EQ(upper->GlyphIndex(), 30 + offset);
    EXPECT_FALSE(lower->IsUpper());
    EXPECT_TRUE(upper->IsUpper());
    // A character key with EndsWord clear is what joins the word being typed.
    for (const KeyObject* key : {lower, upper}) {
      EXPECT_TRUE(key->IsCharacter());
      EXPECT_FALSE(key->IsCommand() || key->EndsWord() || key->AddsSpace());
    }
  }
  // q is 16 letters after a, and 62 + 16 = 78.
  EXPECT_EQ(CharKeyRegistry::KeyForChar(u'q', 5)->GlyphIndex(), 78);
}

// Relies on being the first to ask for # in the process: an earlier request with another glyph
// would fix that glyph for good.
TEST(CharKeyRegistry, OtherCharactersGetOneKeyMadeWithTheFirstGlyph) {
  KeyObject* hash = CharKeyRegistry::KeyForChar(u'#', 5);
  ASSERT_NE(hash, nullptr);
  EXPECT_EQ(CharKeyRegistry::KeyForChar(u'#', 5), hash);
  // The key is looked up by character alone, so the 9 is dropped and the glyph stays 5.
  EXPECT_EQ(CharKeyRegistry::KeyForChar(u'#', 9), hash);
  EXPECT_EQ(hash->GlyphIndex(), 5);
  EXPECT_EQ(hash->KeyCode(), u'#');
  EXPECT_EQ(hash->Label(), u"#");
  EXPECT_FALSE(hash->IsUpper());
  // Keys made on demand get empty flags, so they are sent as they stand instead of joining the
  // word.
  EXPECT_FALSE(hash->IsCommand() || hash->IsCharacter() || hash->EndsWord() || hash->AddsSpace());
  // A made key is not the accent table's, even for an accented letter.
  EXPECT_FALSE(CharKeyRegistry::KeyForChar(u'é', 0)->IsCharacter());
}

// Only the label goes through NormalizeKeyChar. The key is stored under the raw code, so asking
// for 0x20AC would give another key than 0x80, though both show the euro sign.
TEST(CharKeyRegistry, EuroAndIdeographicCommaKeepTheirCodesAndShowUnicode) {
  const KeyObject* euro = CharKeyRegistry::KeyForChar(0x80, 0);
  EXPECT_EQ(euro->KeyCode(), 0x80);
  EXPECT_EQ(euro->Label(), u"€");
  const KeyObject* comma = CharKeyRegistry::KeyForChar(0xA1A2, 0);
  EXPECT_EQ(comma->KeyCode(), 0xA1A2);
  EXPECT_EQ(comma->Label(), u"、");
  EXPECT_EQ(CharKeyRegistry::KeyForChar(0x3002, 0)->Label(), u"。");
}

// The expected table is written out in full, not derived from the registry's own, so a slip in a
// letter, glyph or order there shows up here.
TEST(CharKeyRegistry, EveryAccentedKeyHasItsCodeGlyphCaseAndFlags) {
  // `code` equals `letter` except for Ÿ, whose character is U+0178 but whose key code is 0x9F.
  struct Accent {
    char16_t base;
    char16_t letter;
    std::uint16_t code;
    std::uint16_t glyph;
  };
  // Grouped by base letter, in menu order. Letters above Latin-1 are not characters for the search.
  const Accent accents[] = {
      {u'a', u'à', 0xE0, 132},  {u'a', u'á', 0xE1, 133},  {u'a', u'â', 0xE2, 134},  {u'a', u'ã', 0xE3, 135},
      {u'a', u'ä', 0xE4, 136},  {u'a', u'å', 0xE5, 131},  {u'a', u'æ', 0xE6, 104},  {u'c', u'ç', 0xE7, 154},
      {u'e', u'è', 0xE8, 137},  {u'e', u'é', 0xE9, 138},  {u'e', u'ê', 0xEA, 139},  {u'e', u'ë', 0xEB, 140},
      {u'i', u'ì', 0xEC, 141},  {u'i', u'í', 0xED, 142},  {u'i', u'î', 0xEE, 143},  {u'i', u'ï', 0xEF, 144},
      {u'l', u'ł', 0x142, 175}, {u'n', u'ñ', 0xF1, 155},  {u'n', u'ń', 0x144, 177}, {u'o', u'ò', 0xF2, 145},
      {u'o', u'ó', 0xF3, 146},  {u'o', u'ô', 0xF4, 147},  {u'o', u'õ', 0xF5, 148},  {u'o', u'ö', 0xF6, 149},
      {u'o', u'ø', 0xF8, 158},  {u'o', u'œ', 0x153, 171}, {u's', u'ß', 0xDF, 100},  {u's', u'ś', 0x15B, 179},
      {u's', u'š', 0x161, 169}, {u'u', u'ù', 0xF9, 150},  {u'u', u'ú', 0xFA, 151},  {u'u', u'û', 0xFB, 152},
      {u'u', u'ü', 0xFC, 153},  {u'y', u'ý', 0xFD, 162},  {u'y', u'ÿ', 0xFF, 167},  {u'z', u'ź', 0x17A, 181},
      {u'z', u'ż', 0x17C, 183}, {u'z', u'ž', 0x17E, 189}, {u'A', u'À', 0xC0, 107},  {u'A', u'Á', 0xC1, 108},
      {u'A', u'Â', 0xC2, 109},  {u'A', u'Ã', 0xC3, 110},  {u'A', u'Ä', 0xC4, 111},  {u'A', u'Å', 0xC5, 106},
      {u'A', u'Æ', 0xC6, 105},  {u'C', u'Ç', 0xC7, 129},  {u'E', u'È', 0xC8, 112},  {u'E', u'É', 0xC9, 113},
      {u'E', u'Ê', 0xCA, 114},  {u'E', u'Ë', 0xCB, 115},  {u'I', u'Ì', 0xCC, 116},  {u'I', u'Í', 0xCD, 117},
      {u'I', u'Î', 0xCE, 118},  {u'I', u'Ï', 0xCF, 119},  {u'L', u'Ł', 0x141, 174}, {u'N', u'Ñ', 0xD1, 130},
      {u'N', u'Ń', 0x143, 176}, {u'O', u'Ò', 0xD2, 120},  {u'O', u'Ó', 0xD3, 121},  {u'O', u'Ô', 0xD4, 122},
      {u'O', u'Õ', 0xD5, 123},  {u'O', u'Ö', 0xD6, 124},  {u'O', u'Ø', 0xD8, 157},  {u'O', u'Œ', 0x152, 170},
      {u'S', u'ß', 0xDF, 100},  {u'S', u'Ś', 0x15A, 178}, {u'S', u'Š', 0x160, 168}, {u'U', u'Ù', 0xD9, 125},
      {u'U', u'Ú', 0xDA, 126},  {u'U', u'Û', 0xDB, 127},  {u'U', u'Ü', 0xDC, 128},  {u'Y', u'Ý', 0xDD, 161},
      {u'Y', u'Ÿ', 0x9F, 166},  {u'Z', u'Ź', 0x179, 180}, {u'Z', u'Ż', 0x17B, 182}, {u'Z', u'Ž', 0x17D, 188},
  };
  // 38 accents for each case; a row lost from the table would otherwise only shrink the test.
  ASSERT_EQ(std::size(accents), 76u);
  // Rows are appended in table order, so each list keeps the menu order that the index loop below
  // compares.
  std::map<char16_t, std::vector<const Accent*>> byBase;
  for (const Accent& accent : accents) byBase[accent.base].push_back(&accent);
  for (const auto& [base, expected] : byBase) {
    const std::vector<KeyObject*> variants = CharKeyRegistry::AccentVariants(base);
    // Must stop the test on a mismatch, because the loop indexes `expected` up to the size of
    // `variants`.
    ASSERT_EQ(variants.size(), expected.size()) << static_cast<char>(base);
    EXPECT_EQ(variants, CharKeyRegistry::AccentVariants(base));  // the same keys every time
    for (std::size_t i = 0; i < variants.size(); ++i) {
      const KeyObject* key = variants[i];
      SCOPED_TRACE(std::string(1, static_cast<char>(base)) + " " + std::to_string(expected[i]->code));
      EXPECT_EQ(key->Label(), std::u16string(1, expected[i]->letter));
      EXPECT_EQ(key->KeyCode(), expected[i]->code);
      EXPECT_EQ(key->GlyphIndex(), expected[i]->glyph);
      // The case comes from the base letter, not from the label: the ß offered for S counts as
      // upper.
      EXPECT_EQ(key->IsUpper(), base >= u'A' && base <= u'Z');
      // Ÿ passes as a character through its code 0x9F, while ł with 0x142 does not.
      EXPECT_EQ(key->IsCharacter(), expected[i]->code <= 0xFF);
      EXPECT_FALSE(key->IsCommand() || key->EndsWord() || key->AddsSpace());
    }
  }
  // The two ß keys differ only in their case flag.
  EXPECT_NE(CharKeyRegistry::AccentVariants(u'S').front(), CharKeyRegistry::AccentVariants(u's').front());
}

TEST(CharKeyRegistry, LettersWithoutAccentsOfferNone) {
  // Shows that the lookup does find a row, so the empty results below mean something.
  EXPECT_EQ(Labels(CharKeyRegistry::AccentVariants(u'Y')), u"ÝŸ");
  // [ directly follows Z and ` directly precedes a in the character set; é is itself an accent,
  // not a base.
  for (char16_t base : {u'b', u'B', u'[', u'é', u'\0', u'`'}) {
    EXPECT_TRUE(CharKeyRegistry::AccentVariants(base).empty()) << static_cast<int>(base);
  }
}

TEST(CharKeyRegistry, SpecialKeysAreTheStaticStrokeKeysOfThePathClasses) {
  // Class 2 maps to index 0 and class 6 to index 4, the last stroke key.
  for (int pathClass = 2; pathClass <= 6; ++pathClass) {
    const KeyObject* key = CharKeyRegistry::SpecialKey(pathClass);
    EXPECT_EQ(key, &StaticKeys().strokes[pathClass - 2]);
  }
  EXPECT_EQ(CharKeyRegistry::SpecialKey(6)->KeyCode(), 8195);
  // 1 and 7 fall just outside the range, giving the indexes -1 and 5; 8191 is a stroke key code,
  // which must not be taken for a path class.
  for (int outside : {-1, 0, 1, 7, 8191}) EXPECT_EQ(CharKeyRegistry::SpecialKey(outside), nullptr) << outside;
}
