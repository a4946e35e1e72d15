/*
 * Runs the next-word predictions over small dictionaries and compares the rendered list with a
 * fixed string. A test builds the fixture, then a SearchContext with the typed keys, then a fake
 * list of recent words, and passes the last two to the call under test. Damaged dictionaries are
 * made by patching the image bytes before the fixture takes them. The last test covers the recent
 * pass of the context, where predictions are merged with words already in the result.
 */
#include "engine/western_search/next_word.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/western_search/search_test_support.h"

namespace {

using namespace search_test;

// Continuations are stored on the first word of each phrase; \x01 matches any word.
constexpr std::string_view kWords =
    "the\t7\tn5:cat\tn4:dog\tn2:c\tn3:\\x01\tn7:cat sat on mat\n"
    "cat\t5\tn4:sat\tn6:sat on\tn3:ran\n"
    "sat\t4\tn5:on\tn2:down\n"
    "on\t4\tn6:the mat\n"
    "big\t5\tn5:\\x01 dog\tn5:\\x01 \\x01 \\x01 \\x01 far\n";

// The two orders run against each other: with the recent words the and cat, failing index 0 is
// cat, the last one listed.
struct NextWordCase {
  const char* name;
  std::vector<std::u16string> recent;  // oldest first
  int failingIndex;                    // counted from the newest; -1: none
  const char* typed;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; a failing row then prints its name.
void PrintTo(const NextWordCase& row, std::ostream* out) { *out << row.name; }

// For the, cat: the phrase entry gives sat with 7, then cat alone gives sat with 4 and 6 and ran
// with 3; the first sat is kept, hence sat:7 and ran:3. In the row of five words, big must fall
// out of the context: were it still there, its entry of four wildcards would match and predict
// far.
const NextWordCase kNextWordCases[] = {
    {"one word: its continuations, not one-letter words or the wildcard", {u"the"}, -1, "", "cat:5+ dog:4+"},
    {"an entry ending with the context predicts nothing; a phrase and the last word continue",
     {u"the", u"cat"},
     -1,
     "",
     "sat:7+ ran:3+"},
    {"a longer matching phrase comes first", {u"cat", u"sat"}, -1, "", "on:6+ down:2+"},
    {"the wildcard matches any word", {u"big", u"red"}, -1, "", "dog:5+"},
    {"four words: the whole phrase and the last word",
     {u"the", u"cat", u"sat", u"on"},
     -1,
     "",
     "mat:7+ the:6+"},
    {"a wildcard in the predicted place is never predicted", {u"big", u"b", u"c", u"d"}, -1, "", ""},
    {"only the newest four words count", {u"big", u"b", u"c", u"d", u"e"}, -1, "", ""},
    {"typed keys keep the predictions they begin", {u"the"}, -1, "c", "cat:5+"},
    {"typed keys must all fit", {u"the"}, -1, "cx", ""},
    {"a word the list cannot deliver is empty", {u"the", u"cat"}, 0, "", ""},
    {"no recent words", {}, -1, "", ""},
};

// The rows register under the suite name Rows/NextWord, so the plain tests below can use the name
// NextWord without mixing two fixture classes in one suite.
class NextWord : public ::testing::TestWithParam<NextWordCase> {};

TEST_P(NextWord, PredictsFromTheRecentWords) {
  const NextWordCase& row = GetParam();
  SearchFixture fixture(kWords);
  FakeRecentWords recent(row.recent);
  recent.FailAt(row.failingIndex);
  SearchContext context(fixture.dictionary, Type(kQwerty, row.typed),
                        KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  std::vector<Candidate> result;
  NextWordCandidates(context, &recent, result);
  EXPECT_EQ(Render(result), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, NextWord, ::testing::ValuesIn(kNextWordCases));

TEST(NextWord, NullRecentWordsPredictNothing) {
  SearchFixture fixture(kWords);
  SearchContext context(fixture.dictionary, {}, KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  std::vector<Candidate> result;
  NextWordCandidates(context, nullptr, result);
  // The recent pass takes a null list too, and the two adding calls after it then leave the result
  // as it was.
  context.RecentPass(nullptr);
  context.AddRecentExact(result);
  context.AddRecentLonger(result);
  EXPECT_TRUE(result.empty());
}

// Overwrites the first occurrence of `from` in the image with `to` (same length).
void Patch(std::vector<std::uint8_t>& bytes, std::string_view from, std::string_view to) {
  // Only the first match is patched, so the text searched for must not occur earlier in the image.
  // The fatal check below leaves this function alone: the calling test would run on with the bytes
  // unpatched.
  const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  ASSERT_NE(at, bytes.end());
  std::copy(to.begin(), to.end(), at);
}

TEST(NextWord, AnEmptyWordIsNeverPredicted) {
  // A damaged entry with a leading and a doubled space: its first and third words are empty.
  std::vector<std::uint8_t> image = ImageBytes("xx\t4\tn5:qa\tn4:bbqqyy\tn3:zz\n");
  // The length 3 is given because the zero inside would otherwise end the text at two characters.
  Patch(image, std::string_view("qa\0", 3), std::string_view(" a\0", 3));
  Patch(image, "bbqqyy", "bb  yy");
  SearchFixture fixture(image);
  SearchContext context(fixture.dictionary, {}, KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  std::vector<Candidate> result;
  FakeRecentWords one({u"xx"});
  NextWordCandidates(context, &one, result);
  FakeRecentWords two({u"xx", u"bb"});
  // Adds to the same list. After xx and bb the next word of the patched entry is the empty one
  // between its two spaces, so the list must stay at bb and zz.
  NextWordCandidates(context, &two, result);
  EXPECT_EQ(Render(result), "bb:4+ zz:3+");
}

TEST(NextWord, AContinuationBlockIsReadOnlyWithinItsLength) {
  std::vector<std::uint8_t> image = ImageBytes("xx\t4\tn5:aa\tn4:bb\n");
  // The block is 2 + 4 + 4 bytes long; cut it before its second entry.
  using namespace std::string_view_literals;
  // The literals are split after \x05 because the letters a are hex digits and would be read as
  // part of the escape, and the sv suffix keeps the zero byte in the text. The length drops from
  // 10 to 6, which is 2 + 4, just the first entry.
  Patch(image,
        "\x0A\x00\x05"
        "aa"sv,
        "\x06\x00\x05"
        "aa"sv);
  SearchFixture fixture(image);
  SearchContext context(fixture.dictionary, {}, KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  std::vector<Candidate> result;
  FakeRecentWords recent({u"xx"});
  NextWordCandidates(context, &recent, result);
  EXPECT_EQ(Render(result), "aa:5+");
}

TEST(RecentPass, ExactPredictionsGoFirstAndLongerOnesRankWithShorterFirst) {
  SearchFixture fixture("the\t7\tn5:db\tn7:ca\tn5:cb\tn5:cart\tn5:cat\tn3:cab\tn6:cats\tn4:ox\n");
  FakeRecentWords recent({u"the"});
  // Two keys of the letters cd and ab.
  SearchContext context(fixture.dictionary, Type(kVexa, "ca"), KeyMap(kVexa.Table(), kVexa.keyboardType));
  // One pass serves both adding calls. The two keys fit ca, db and cb in full and begin cart, cat,
  // cab and cats; ox fits neither way.
  context.RecentPass(&recent);
  std::vector<Candidate> result;
  context.AddRecentExact(result);
  result.emplace_back(u"cat", 6);  // a dictionary word the query placed between the two ranges
  // The list already holds cat with priority 6, so the predicted cat with 5 is dropped. Priority
  // outweighs length here: cats with 6 goes before the shorter cab with 3.
  context.AddRecentLonger(result);
  EXPECT_EQ(Render(result), "ca:7+ db:5+ cb:5+ cat:6 cats:6+ cart:5+ cab:3+");
}

}  // namespace
