/*
 * Checks how key codes become letters on the three layouts, and how keys are fitted to words. The
 * cases run from valid codes through codes that must give no letter to plain character codes, then
 * to the length and level rules. Layout cases share the tables built below; the later tests use a
 * default KeyMap, since plain character codes never reach a table.
 */
#include "engine/core/key_map.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
std::vector<KeyInput> Keys(std::initializer_list<std::uint16_t> codes) {
  std::vector<KeyInput> keys;
  for (std::uint16_t code : codes) keys.emplace_back(code, 0);
  return keys;
}

// One table per layout, sized as the keyboard builds them: each key stands for a letter of its own
// (and Full QWERTY key 272 also for its neighbour 'w').
struct Tables {
  std::array<std::string, 29> qwerty;
  std::array<std::string, 15> vexa;
  std::array<std::string, 9> phonePad;
  Tables() {
    // 28 characters for 29 entries: the last entry, index 28, stays empty.
    const std::string row = "qwertyuiopasdfghjkl'zxcvbnm.";
    for (std::size_t i = 0; i < row.size(); ++i) qwerty[i] = row.substr(i, 1);
    qwerty[0] = "qw";
    // Each entry takes two neighbours of the row, so entry 2 is "ty" and entry 6 is "df"; the
    // fifteenth stays empty.
    for (std::size_t i = 0; i < 14; ++i) vexa[i] = row.substr(2 * i, 2);
    const char* groups[] = {"", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"};
    for (std::size_t i = 0; i < 9; ++i) phonePad[i] = groups[i];
  }
};
}  // namespace

TEST(KeyMap, EachLayoutIndexesItsOwnTable) {
  Tables tables;
  struct Case {
    LetterTable table;
    int type;
    std::vector<KeyInput> keys;
    const char* word;
    bool matches;
  };
  // Codes count from 272, 256 and 300 on the three layouts. For "hello" on the Phone Pad, 303 is
  // "ghi", 302 "def", 304 "jkl" and 305 "mno"; the row that starts with 304 already fails at the
  // h.
  const Case cases[] = {
      {tables.qwerty, kKeyboardFullQwerty, Keys({277, 283}), "ys", true},
      {tables.qwerty, kKeyboardFullQwerty, Keys({272, 272}), "wq", true},  // a key of two letters
      {tables.qwerty, kKeyboardFullQwerty, Keys({277}), "t", false},
      {tables.vexa, kKeyboardVexa, Keys({258, 262}), "yd", true},  // "ty", "df"
      {tables.vexa, kKeyboardVexa, Keys({258, 262}), "yg", false},
      {tables.phonePad, kKeyboardPhonePad, Keys({304, 303, 305, 305, 306}), "hello", false},
      {tables.phonePad, kKeyboardPhonePad, Keys({303, 302, 304, 304, 305}), "hello", true},
      {tables.phonePad, kKeyboardPhonePad, Keys({300}), "a", false},  // the group without letters
  };
  for (const Case& c : cases) {
    KeyMap map(c.table, c.type);
    EXPECT_EQ(map.Matches(c.keys, c.word), c.matches) << c.word << " on layout " << c.type;
  }
}

TEST(KeyMap, CodesOutsideTheLayoutOrTableAndUnknownLayoutsMatchNoLetter) {
  Tables tables;
  struct Case {
    LetterTable table;
    int type;
    std::uint16_t code;
  };
  // Each row must fail by range, table size or layout, not by falling back to the low byte: 300
  // would then stand for a comma (0x2C). In the last row 280 is in range, but its index 8 lies
  // past the five entries.
  const Case cases[] = {
      {tables.qwerty, kKeyboardFullQwerty, 256},  // a Vexa code on Full QWERTY
      {tables.qwerty, kKeyboardFullQwerty, 300},  // would index entry 28
      {tables.vexa, kKeyboardVexa, 271},          // SHIFT lies inside the letter-key codes
      {tables.vexa, kKeyboardVexa, 299},
      {tables.phonePad, kKeyboardPhonePad, 272},
      {tables.qwerty, 3, 272},
      {tables.qwerty, -1, 272},
      {LetterTable(tables.qwerty).first(5), kKeyboardFullQwerty, 280},  // a table too short
  };
  for (const Case& c : cases) {
    KeyMap map(c.table, c.type);
    EXPECT_TRUE(map.LettersOf(KeyInput(c.code, 0)).empty()) << c.code << " on layout " << c.type;
    // Tries each printable ASCII character, 0x20 to 0x7E.
    for (char letter = 0x20; letter < 0x7F; ++letter) {
      EXPECT_FALSE(map.Matches({KeyInput(c.code, 0)}, std::string(1, letter))) << c.code;
    }
  }
}

TEST(KeyMap, AnyOtherCodeStandsForItsLowByte) {
  KeyMap map;
  EXPECT_EQ(map.LettersOf(KeyInput(u'x', 0)), "x");
  EXPECT_EQ(map.LettersOf(KeyInput(0x01E9, 0)), "\xE9");
  EXPECT_TRUE(map.Matches(Keys({u'c', u'a'}), "cat"));
  EXPECT_FALSE(map.Matches(Keys({u'c', u'o'}), "cat"));
}

TEST(KeyMap, MatchesIsAPrefixTest) {
  KeyMap map;
  EXPECT_FALSE(map.Matches(Keys({u'c', u'a', u't', u's'}), "cat"));
  EXPECT_TRUE(map.Matches(Keys({u'c', u'a', u't', u's'}), "catsup"));
  // No keys means no key that fails, so the empty sequence fits any word.
  EXPECT_TRUE(map.Matches({}, "anything"));
}

TEST(KeyMap, WholeWordNeedsOneLetterPerKeyAndALevelThatAdmitsTheLength) {
  struct Case {
    const char* word;
    int level;
    bool matches;
  };
  // The rows sit on both sides of each bound: five and six letters at level 0, three and four at
  // level 1. Level 7 behaves as 4 does, and -1 refuses even seven letters.
  const Case cases[] = {
      {"abcde", 0, false},  {"abcdef", 0, true}, {"abc", 1, false}, {"abcd", 1, true},      {"abcd", 3, true},
      {"abcdef", 2, false}, {"a", 4, true},      {"a", 7, true},    {"abcdefg", -1, false},
  };
  KeyMap map;
  for (const Case& c : cases) {
    std::vector<KeyInput> keys;
    // The keys are spelled from the word itself, so letters and length agree and the level alone
    // decides.
    for (const char* p = c.word; *p != 0; ++p) keys.emplace_back(static_cast<std::uint16_t>(*p), 0);
    EXPECT_EQ(map.MatchesWholeWord(keys, c.word, c.level), c.matches) << c.word << " level " << c.level;
  }
  // Level 7 admits any length and "abcd" is a prefix, so only the count of four keys against seven
  // letters can refuse this.
  EXPECT_FALSE(map.MatchesWholeWord(Keys({u'a', u'b', u'c', u'd'}), "abcdefg", 7));  // longer than the keys
}
