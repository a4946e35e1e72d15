// The candidate query step by step: each case types a word on a small dictionary and reads the
// whole list, so order, cuts, early returns, borrowed words and compounds show in one line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/western_engine/western_engine_fixture.h"

namespace {

using engine_test::EngineFixture;
using search_test::FakeRecentWords;
using search_test::Layout;
using search_test::Render;
using search_test::Type;

// Words "<prefix>a", "<prefix>b", ... at one level, one a line of a dictionary source.
std::string Words(std::string_view prefix, int count, int level) {
  // Words("abc", 2, 5) gives the lines "abca" and "abcb", each with level 5. The last letter wraps
  // after z, so a count above 26 would repeat words.
  std::string source;
  for (int i = 0; i < count; ++i) {
    source += std::string(prefix) + static_cast<char>('a' + i % 26) + "\t" + std::to_string(level) + "\n";
  }
  return source;
}

// The list text Render gives for the same arguments to Words, with a space before each entry so
// that it can be appended to an earlier one: " abca:5 abcb:5".
std::string Rendered(std::string_view prefix, int count, int level) {
  std::string line;
  for (int i = 0; i < count; ++i) {
    line += ' ' + std::string(prefix) + static_cast<char>('a' + i % 26) + ':' + std::to_string(level);
  }
  return line;
}

// One typed word and the whole list it must give. In `expected` each entry is word:priority; "+"
// marks a prediction from the recent words, "!" a demoted guess or a compound.
struct QueryCase {
  std::string name;
  std::string dictionary;
  const Layout* layout;
  std::string typed;
  std::vector<std::u16string> recent;  // oldest first
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const QueryCase& query, std::ostream* out) { *out << query.name; }

class WesternQueryTest : public EngineFixture, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(WesternQueryTest, ListsTheCandidatesInOrder) {
  const QueryCase& query = GetParam();
  AddSurface("english", engine_test::LatinSurface("English"), query.dictionary);
  LanguageEngine& engine = Engine("english");
  FakeRecentWords recent(query.recent);
  const Layout& layout = *query.layout;
  // Second pass and mixed language are both off, so the list comes from this one dictionary and
  // the layout's first table alone.
  const std::vector<Candidate>* list =
      engine.GetCandidates(Type(layout, query.typed), {}, false, false, layout.keyboardType, layout.Table(),
                           {}, &recent, false, false, 0, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Render(*list), query.expected);
}

// One letter a key, but a few keys also stand for their neighbours, as mistyping correction makes
// them: f g, i u o, e w r, g f h, o i p, w e q.
const Layout kNeighbours = [] {
  Layout layout = search_test::kQwerty;
  // Each string starts with the key's own letter, which is how its entry is found. The search
  // result is used unchecked, so that letter must still stand alone in the layout: a letter may
  // open only one string here.
  for (const std::string_view letters : {"fgd", "iuo", "ewr", "gfh", "oip", "weq"}) {
    *std::find(layout.letters.begin(), layout.letters.end(), std::string(1, letters[0])) = letters;
  }
  return layout;
}();

// The expected lists follow the limits in the query code. Six exact words on the phone pad end the
// query, so "abba" is missing despite its level 7. "cat" and five predictions also make six, which
// keeps "catnip" out. "ab" with 25 completions makes 26 words; the cut to 20 leaves "ab" and the
// 19 of level 5 and drops the six of level 3. Four words found for "notebook" exceed the three
// that still allow compounds, while one word found lets the compound follow it.
const std::vector<QueryCase> kQueries = {
    {"ExactSpellingBeforeNeighbourWords",
     "fog\t7\nfig\t4\nfigure\t6\ngig\t5\ngog\t5\n",
     &kNeighbours,
     "fig",
     {},
     // Two neighbouring letters make a far guess, offered demoted.
     "fig:4 fog:7 figure:6 gig:5 gog:4!"},
    {"CompletionsBeforeRarerNeighbourWords",
     "grown\t5\nfriend\t6\nfrown\t7\n",
     &kNeighbours,
     "frien",
     {},
     "friend:6 frown:5! grown:4!"},
    {"ExactWordThenCompletionsUpToSixLetters",
     "cat\t7\ncattle\t4\ncatalog\t5\ncab\t5\n",
     &search_test::kQwerty,
     "cat",
     {},
     "cat:7 cattle:4"},
    {"FewerThanTwoSearchesOneLengthMore",
     "cat\t7\ncatalog\t5\ncatalogue\t4\n",
     &search_test::kQwerty,
     "cat",
     {},
     "cat:7 catalog:5"},
    {"CapitalsAsTyped", "cat\t7\ncattle\t4\n", &search_test::kQwerty, "Cat", {}, "Cat:7 Cattle:4"},
    {"SixExactWordsEndTheQuery",
     "aa\t7\nab\t6\nac\t5\nba\t4\nbb\t3\nbc\t3\nabba\t7\n",
     &search_test::kPhonePad,
     "ab",
     {},
     "aa:7 ab:6 ac:5 ba:4 bb:3 bc:3"},
    {"ExactPredictionsBeforeExactWords",
     "the\t7\tn5:cat\ncat\t4\nbat\t6\nact\t5\n",
     &search_test::kPhonePad,
     "cat",
     {u"the"},
     "cat:5+ bat:6 act:5"},
    {"LongerPredictionsAfterExactWords",
     "the\t7\tn5:cats\ncat\t4\n",
     &search_test::kQwerty,
     "cat",
     {u"the"},
     "cat:4 cats:5+"},
    {"SixWithTheLongerPredictionsEndTheQuery",
     "the\t7\tn5:cats\tn5:catch\tn4:cattle\tn4:catalog\tn3:cater\ncat\t4\ncatnip\t6\n",
     &search_test::kQwerty,
     "cat",
     {u"the"},
     "cat:4 cats:5+ catch:5+ cattle:4+ catalog:4+ cater:3+"},
    {"ExtendPassCutToTwentyKeepingTheExactWord",
     "ab\t4\n" + Words("abc", 19, 5) + Words("abd", 6, 3),
     &search_test::kQwerty,
     "ab",
     {},
     "ab:4" + Rendered("abc", 19, 5)},
    {"FewCandidatesAddCompounds",
     "note\t5\nbook\t5\nno\t2\n",
     &search_test::kQwerty,
     "notebook",
     {},
     "notebook:0!"},
    {"MoreThanThreeCandidatesAddNoCompounds",
     "note\t5\nbook\t5\nnotebooks\t6\nnotebooky\t5\nnotebooked\t4\nnotebookish\t3\n",
     &search_test::kQwerty,
     "notebook",
     {},
     "notebooks:6 notebooky:5 notebooked:4 notebookish:3"},
    {"CompoundsFollowTheWordsFound",
     "note\t5\nbook\t5\nnotebooks\t6\n",
     &search_test::kQwerty,
     "notebook",
     {},
     "notebooks:6 notebook:0!"},
};

// The generator turns each case's name into part of the test's name, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Steps, WesternQueryTest, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return info.param.name; });

// Every letter on one key: two keys spell any two-letter word.
const Layout kOneKeyForAll{kKeyboardFullQwerty, kQwertyLetterFirst, {"abcdefghijklmnopqrstuvwxyz"}};

// For what a QueryCase has no field for: caps lock, a second letter table, repeated calls and
// predictions without keys.
class WesternQueryListTest : public EngineFixture {};

// 26 words in "a" and 4 in "b" make 30, well over the limit of 20. That limit belongs to the
// completions: the cut never goes below the number of words the earlier passes found.
TEST_F(WesternQueryListTest, AnExactPassAloneIsNeverCut) {
  AddSurface("english", engine_test::LatinSurface("English"), Words("a", 26, 4) + Words("b", 4, 4));
  const std::vector<Candidate>* list =
      Engine("english").GetCandidates(Type(kOneKeyForAll, "ab"), {}, false, false, kKeyboardFullQwerty,
                                      kOneKeyForAll.Table(), {}, nullptr, false, false, 0, nullptr);
  EXPECT_EQ(list->size(), 30u);
}

TEST_F(WesternQueryListTest, EachQueryRefillsTheSameList) {
  AddSurface("english", engine_test::LatinSurface("English"), "cat\t7\ndog\t6\n");
  LanguageEngine& engine = Engine("english");
  const auto query = [&](std::string_view typed) {
    return engine.GetCandidates(Type(search_test::kQwerty, typed), {}, false, false, kKeyboardFullQwerty,
                                search_test::kQwerty.Table(), {}, nullptr, false, false, 0, nullptr);
  };
  const std::vector<Candidate>* first = query("cat");
  EXPECT_EQ(Render(*first), "cat:7");
  // Both calls return the address of the engine's one result list, so the next query overwrites
  // what a caller still holds; the line below reads the new word through the old pointer.
  EXPECT_EQ(query("dog"), first);
  EXPECT_EQ(Render(*first), "dog:6");
}

TEST_F(WesternQueryListTest, CapsLockPutsEveryWordInCapitals) {
  AddSurface("english", engine_test::LatinSurface("English"), "cat\t7\ncattle\t4\n");
  // The keys are typed in small letters, so the capitals can come from the caps lock argument
  // alone, and the completion gets them too.
  const std::vector<Candidate>* list =
      Engine("english").GetCandidates(Type(search_test::kQwerty, "cat"), {}, true, false, kKeyboardFullQwerty,
                                      search_test::kQwerty.Table(), {}, nullptr, false, false, 0, nullptr);
  EXPECT_EQ(Render(*list), "CAT:7 CATTLE:4");
}

TEST_F(WesternQueryListTest, TheSecondPassAddsDemotedWords) {
  AddSurface("english", engine_test::LatinSurface("English"), "cat\t7\nbat\t6\n");
  // The second table lets the first key stand for b too.
  std::vector<std::string> second = search_test::kQwerty.letters;
  // The index must be that of the c key in the layout's letters. The entry keeps c beside b, so
  // both passes reach "cat", yet it is listed once.
  second[22] = "cb";
  const std::vector<Candidate>* list = Engine("english").GetCandidates(
      Type(search_test::kQwerty, "cat"), {}, false, true, kKeyboardFullQwerty, search_test::kQwerty.Table(),
      second, nullptr, false, false, 0, nullptr);
  // "bat" is reached through the second table only: it drops from 6 to 5 and is marked as demoted.
  EXPECT_EQ(Render(*list), "cat:7 bat:5!");
}

TEST_F(WesternQueryListTest, PredictsTheNextWordsAfterACommit) {
  AddSurface("english", engine_test::LatinSurface("English"), "the\t7\tn5:cat\tn6:dog\ncat\t4\ndog\t4\n");
  FakeRecentWords recent({u"the"});
  const std::vector<Candidate>* list = Engine("english").GetAssociatedCandidates({}, false, &recent);
  // The numbers are the levels of the pairs stored with "the", 6 and 5, not the words' own level
  // 4, and they set the order.
  EXPECT_EQ(Render(*list), "dog:6+ cat:5+");
  // Without recent words there is no context to predict from: the result is an empty list, not a
  // null pointer.
  EXPECT_THAT(*Engine("english").GetAssociatedCandidates({}, false, nullptr), ::testing::IsEmpty());
}

// The words entered come as the user wrote them: at the start of a sentence, the pronoun, a name.
TEST_F(WesternQueryListTest, PredictionsFollowTheContextWhateverItsCase) {
  // The entries are keyed in small letters, with the written form given apart where it differs, so
  // "I" and "Don't" match only once the context is folded.
  AddSurface("english", engine_test::LatinSurface("English"),
             "am\t6\nbe\t6\ncity\t6\ni\t7\tform:I\tn5:am\nknow\t6\nnew\t6\tn4:York city\n"
             "don't\t7\tn5:know\tn4:be\ndont\t7\tform:don't\tn5:know\tn4:be\nyork\t5\tform:York\n");
  LanguageEngine& engine = Engine("english");
  const auto predicted = [&](std::vector<std::u16string> words) {
    FakeRecentWords recent(std::move(words));
    return Render(*engine.GetAssociatedCandidates({}, false, &recent));
  };
  EXPECT_EQ(predicted({u"I"}), "am:5+");
  EXPECT_EQ(predicted({u"Don't"}), "know:5+ be:4+");
  // "york" has no followers of its own here. The prediction comes from "new", whose stored
  // continuation "York city" has its first word matched by the context, leaving "city" at level 4.
  EXPECT_EQ(predicted({u"New", u"York"}), "city:4+");
  FakeRecentWords recent({u"Don't"});
  const std::vector<Candidate>* typed =
      engine.GetCandidates(Type(search_test::kQwerty, "kn"), {}, false, false, kKeyboardFullQwerty,
                           search_test::kQwerty.Table(), {}, &recent, false, false, 0, nullptr);
  // The folded context serves typed queries as well: "know" appears once, as the prediction at 5
  // rather than as the dictionary word at 6.
  EXPECT_EQ(Render(*typed), "know:5+");
}

}  // namespace
