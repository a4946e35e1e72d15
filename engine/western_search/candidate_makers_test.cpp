/*
 * Checks how dictionary words become candidates and how the list steps then change them. The
 * makers are run side by side on the same list or the same words, so differences in decoding, kind
 * and length limit show; the steps work on candidates built by hand.
 */
#include "engine/western_search/candidate_makers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/western/test_coding_provider.h"
#include "engine/western_search/candidate_steps.h"
#include "engine/western_search/search_test_support.h"

namespace {

using search_test::Render;

TEST(CandidateMakers, MakeWordsWithTheirPriorityAndKind) {
  std::vector<Candidate> made;
  PlainMaker("caf\xE9", 5, made);
  RecentMaker("cat", 4, made);
  Utf8Maker("caf\xC3\xA9", 3, made);
  // The byte E9 and the UTF-8 pair C3 A9 end as the same letter; only RecentMaker's word carries
  // the prediction mark.
  EXPECT_EQ(Render(made), "caf\xE9:5 cat:4+ caf\xE9:3");
  EXPECT_EQ(made[0].reading, u"caf\u00E9");
  EXPECT_EQ(made[0].demoted, 0);
}

TEST(CandidateMakers, NeverMakeAnEmptyWordOrOneLongerThanTheKeyboardTakes) {
  const std::string longest(kMaxWordUnits, 'a');
  const std::string tooLong(kMaxWordUnits + 1, 'a');
  std::string twoByteLongest;
  // Twice kMaxWordUnits in bytes but exactly kMaxWordUnits once decoded, so a limit counted in
  // bytes would refuse it.
  for (std::size_t i = 0; i < kMaxWordUnits; ++i) twoByteLongest += "\xC3\xA9";
  for (const CandidateMaker maker : {PlainMaker, RecentMaker, Utf8Maker}) {
    std::vector<Candidate> made;
    maker(tooLong, 4, made);
    maker("", 4, made);
    EXPECT_TRUE(made.empty());
    maker(longest, 4, made);
    EXPECT_EQ(made.size(), 1u);
  }
  std::vector<Candidate> made;
  Utf8Maker(twoByteLongest, 4, made);
  Utf8Maker(twoByteLongest + "\xC3\xA9", 4, made);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].word.Length(), kMaxWordUnits);
}

TEST(CandidateMakers, DecodeUtf8WithinTheWord) {
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"a", u"a"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      // Continuation bytes are taken as they come.
      {"\xC3\x29", u"\u00E9"},
      // A sequence the word's end cuts gives U+FFFD and ends the word.
      {"caf\xC3", u"caf\uFFFD"},
      {"\xE2\x82", u"\uFFFD"},
      // A four-byte sequence is no dictionary letter.
      {"\xF0\x9F\x98\x80x", u"\uFFFDx"},
      {"\xF0x", u"\uFFFDx"},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(DecodeDictionaryUtf8(bytes), text);
  }
}

TEST(CandidateSteps, CapitalsStayInDictionaryCoding) {
  // The test surface codes the display letters é and É as 0x82 and 0x90.
  TestCodingProvider provider;
  // Two keys for a word of three letters: the last letter has no key and stays small unless caps
  // lock is on.
  const std::vector<KeyInput> firstCapital = {KeyInput('e', 1), KeyInput('t', 0)};
  const struct {
    bool capsLock;
    std::vector<KeyInput> keys;
    std::u16string expected;
  } cases[] = {
      {false, firstCapital, u"\x90t\x82"},
      {true, {}, u"\x90T\x90"},
      {false, {}, u"\x82t\x82"},
  };
  for (const auto& row : cases) {
    Candidate candidate(u"\x82t\x82", 4);
    ApplyTypedCapitals(provider, row.capsLock, row.keys, candidate);
    EXPECT_EQ(candidate.word.View(), row.expected);
  }
}

TEST(CandidateSteps, DropSingleLowCandidatesKeepsLongerAndHigherWords) {
  std::vector<Candidate> list;
  for (const auto& [word, priority] : std::initializer_list<std::pair<const char16_t*, int>>{
           {u"a", 0}, {u"i", 5}, {u"an", 0}, {u"o", 2}, {u"x", 1}, {u"by", 2}}) {
    list.emplace_back(word, static_cast<std::uint8_t>(priority));
  }
  // a at 0 and o at 2 go. x stays because level 1 is not one of the two removed, and an and by
  // stay because they have two letters.
  DropSingleLowCandidates(list);
  EXPECT_EQ(Render(list), "i:5 an:0 x:1 by:2");
}

}  // namespace
