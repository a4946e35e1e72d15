/*
 * Checks which text the two ready-text keys give out, and that a word's automatic space depends on
 * the constructor used.
 */
#include "ime/panels/surface/text_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MacroKeyTest, AMacroMarkerIsNotTyped) {
  // Only the first text loses its marker: "***" has nothing after it, and "**abc" is one star
  // short.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"***abc", u"abc"}, {u"***", u"***"}, {u"ab", u"ab"}, {u"**abc", u"**abc"}, {u"", u""}};
  for (const auto& [text, typed] : cases) {
    const MacroKey key(text);
    EXPECT_EQ(key.Text(), typed) << key.Label().size();
    EXPECT_EQ(key.Label(), typed);
    EXPECT_EQ(key.KeyCode(), 4094);
    EXPECT_TRUE(key.EndsWord());
    EXPECT_FALSE(key.IsCharacter());
  }
}

TEST(WordKeyTest, HoldsAtMostADictionaryWordAndSpacesOnlyWithoutAGlyph) {
  // Five characters more than a word may hold, so the cut must show.
  const std::u16string forty(40, u'x');
  const WordKey spaced(forty, WordKey::kNoLearn);
  EXPECT_EQ(spaced.Label(), forty.substr(0, 35));
  EXPECT_EQ(spaced.KeyCode(), 4095);
  EXPECT_EQ(spaced.Value(), 1);
  EXPECT_TRUE(spaced.AddsSpace());
  EXPECT_EQ(spaced.GlyphIndex(), 0);
  EXPECT_TRUE(spaced.EndsWord());

  const WordKey shown(u"www.", 0, 77);
  EXPECT_FALSE(shown.AddsSpace());
  EXPECT_EQ(shown.GlyphIndex(), 77);
  EXPECT_EQ(shown.Label(), u"www.");
}

}  // namespace
