/*
 * Checks which words the first typed keys spell, in what order, and with which priority. The rows
 * run through SearchCandidates on one shared word list plus four user words, so adding a word to
 * either can change several rows. The last test calls FindPrefixWords directly, because the key
 * counts are lost in the engine's list.
 */
#include "engine/western_search/prefix_word_search.h"

#include <gtest/gtest.h>

#include "engine/western_search/search_test_support.h"

namespace {

using namespace search_test;

// Levels decide which lengths may stand alone: 0 from six letters, 1 and 3 from four, 2 never,
// 4 and above at any length.
constexpr std::string_view kWords =
    "he\t4\nhello\t6\nhelp\t3\n"
    "rare\t0\nrarest\t0\nlowest\t2\nlift\t1\nlit\t1\nlifts\t1\n"
    "dont\t5\tform:don't\tform:dont\n"
    "go\t6\nno\t4\nnot\t3\nnote\t5\n";

// For notebook the walk meets no, not and note: no passes at level 4, not has three letters at
// level 3 and stays out, and note passes at level 5.
const TypingCase kPrefixCases[] = {
    {"every word the first keys spell, shortest first", &kQwerty, "hello", false, "he:4 hello:6"},
    {"more keys may follow", &kQwerty, "helpme", false, "he:4 help:3"},
    {"level 0 of four letters stays out", &kQwerty, "rare", false, ""},
    {"level 0 of six letters", &kQwerty, "rarest", false, "rarest:0"},
    {"level 2 never", &kQwerty, "lowest", false, ""},
    {"level 1 of four letters", &kQwerty, "lift", false, "lift:1"},
    {"level 1 of three letters stays out", &kQwerty, "lit", false, ""},
    {"level 3 of three letters stays out", &kQwerty, "notebook", false, "no:4 note:5"},
    {"the first form alone", &kQwerty, "dontgo", false, "don't:5"},
    {"vexa keys", &kVexa, "hello", false, "he:4 hello:6"},
    {"phone pad groups", &kPhonePad, "note", false, "no:4 note:5"},
    {"typed capitals", &kQwerty, "HeLlo", false, "He:4 HeLlo:6"},
    {"caps lock", &kQwerty, "hello", true, "HE:4 HELLO:6"},
    {"user words first; a user word found is not walked below", &kQwerty, "gone", false, "Go:4 go:6"},
    {"a user word its level keeps out is walked below", &kQwerty, "lifted", false, "Lifted:4 lift:1"},
};

class PrefixWords : public ::testing::TestWithParam<TypingCase> {};

TEST_P(PrefixWords, SpellTheFirstKeysExactly) {
  const TypingCase& row = GetParam();
  SearchFixture fixture(kWords);
  // With gone typed, Go is found after two keys and ends that branch, so Gone never appears; the
  // image's go follows with its own priority 6.
  fixture.AddUserWord("Go", 4);
  fixture.AddUserWord("Gone", 4);
  // Level 2 keeps Lif out, so with lifted typed the walk goes on below it and reaches Lifted.
  fixture.AddUserWord("Lif", 2);
  fixture.AddUserWord("Lifted", 4);
  const std::vector<Candidate>* result =
      SearchCandidates(fixture.engine, Type(*row.layout, row.typed), row.capsLock, 0,
                       row.layout->keyboardType, row.layout->Table());
  EXPECT_EQ(result, &fixture.engine.results);
  EXPECT_EQ(Render(*result), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrefixWords, ::testing::ValuesIn(kPrefixCases));

TEST(PrefixWords, ReplaceTheEngineListAndCountTheKeysEachWordSpelled) {
  SearchFixture fixture(kWords);
  // A leftover to be replaced: FindPrefixWords does not touch this list, and the later search
  // clears it although it has no keys and finds nothing.
  fixture.engine.results.emplace_back(u"old", 7);
  const std::vector<PrefixWord> words =
      FindPrefixWords(fixture.engine, Type(kQwerty, "dontgo"), false, kQwerty.keyboardType, kQwerty.Table());
  // Fatal, because the next line would read past the end of an empty vector.
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].keyCount, 4u);  // the form don't shows five units
  SearchCandidates(fixture.engine, {}, false, 0, kQwerty.keyboardType, kQwerty.Table());
  EXPECT_TRUE(fixture.engine.results.empty());
}

}  // namespace
