/*
 * Checks what a letter key keeps of its constructor arguments: the cut label, the flags, the glyph
 * index and the event of a command-slot key.
 */
#include "ime/core/keys/letter_key.h"

#include <gtest/gtest.h>

#include <string>

#include "ime/core/keys/key_codes.h"

TEST(LetterKey, LabelKeepsAtMostFourCharacters) {
  // The last case gives its length, because a view made from the plain literal would already stop
  // at the terminator and the cut in the constructor would go untested.
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"SPACE", u"SPAC"}, {u"LONG_BACKSPACE", u"LONG"},
      {u"TAB", u"TAB"},    {u"abcd", u"abcd"},
      {u"", u""},          {std::u16string_view(u"a\0bc", 4), u"a"},  // a terminator ends the label
  };
  for (auto [given, shown] : cases) {
    const LetterKey key(65, given, kCharacterKeyFlags);
    EXPECT_EQ(key.Label(), shown);
  }
}

TEST(LetterKey, AnswersItsFieldsAndFlags) {
  // Not const, since SetGlyphIndex below replaces the glyph index after construction.
  LetterKey key(0xE9, u"é", KeyFlags{.isCharacter = true, .addsSpace = true}, 138, true);
  EXPECT_EQ(key.KeyCode(), 0xE9);
  EXPECT_EQ(key.GlyphIndex(), 138);
  EXPECT_TRUE(key.IsUpper());
  EXPECT_FALSE(key.IsCommand());
  EXPECT_TRUE(key.IsCharacter());
  EXPECT_FALSE(key.EndsWord());
  EXPECT_TRUE(key.AddsSpace());
  key.SetGlyphIndex(0xF010);
  EXPECT_EQ(key.GlyphIndex(), 0xF010);
}

TEST(LetterKey, CommandSlotKeyCarriesItsEvent) {
  // noCharacter and alt stay false, and the defaulted comparison at the end covers them as well as
  // the fields set here.
  const CommandKeyEvent event{
      .keyDown = true, .shift = true, .ctrl = true, .virtualKey = 0x43, .character = 'c'};
  const LetterKey key = LetterKey::CommandSlotKey(event);
  EXPECT_EQ(key.KeyCode(), keycode::kCommandSlotKey);
  EXPECT_EQ(key.Label(), u"");
  EXPECT_EQ(key.GlyphIndex(), 0);
  EXPECT_FALSE(key.IsUpper());
  EXPECT_TRUE(key.IsCommand());
  EXPECT_FALSE(key.IsCharacter());
  EXPECT_TRUE(key.EndsWord());
  EXPECT_FALSE(key.AddsSpace());
  EXPECT_EQ(key.CommandEvent(), event);
}
