/*
 * Checks the lattice from typed letters to a finished sentence, mostly over a small image built
 * from kSentenceTable, whose few words let the expected results be worked out by hand. A fixture
 * writes an image and opens it; a test then builds a lattice from keys and reads its cells and
 * ranges, or asks it for the best sentence or the composed reading. The search state is shared by
 * the whole process, so the fixtures reset it after each test. Some tests set word levels
 * themselves, learn a user word, or run the candidate searches into a collector.
 */
#include "engine/chinese/sentence_lattice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/chinese/built_chinese_image.h"
#include "engine/chinese/candidate_visitors.h"
#include "engine/chinese/chinese_test_fixture.h"
#include "engine/chinese/lattice_search.h"
#include "engine/chinese/ranked_collectors.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_scoring.h"
#include "engine/chinese/user_dictionary_writer.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The range tests list the syllables of this table by first letter, so a new row with a syllable
// in a, b, c, g or h changes what they expect. 八菜 is left out on purpose of the words here: a
// later test learns it as a user word.
constexpr char kSentenceTable[] =
    "你\tni\t900\n好\thao\t900\n中\tzhong\t900\n国\tguo\t800\n人\tren\t950\n心\txin\t500\n"
    "八\tba\t500\n安\tan\t1\n菜\tcai\t300\n"
    "你好\tni hao\t900\n中国\tzhong guo\t800\n中国人\tzhong guo ren\t500\n";

// One key for each letter, as Full QWERTY types them.
std::vector<std::string> Letters(std::string_view typed) {
  std::vector<std::string> keys;
  for (const char letter : typed) keys.emplace_back(1, letter);
  return keys;
}

class SentenceLatticeTest : public ChineseDictionaryTest {
 protected:
  // The image has to be written before Open reads it. A failed Open is fatal here, and googletest
  // then skips the test body, which uses System() without checking it.
  void SetUp() override {
    ChineseDictionaryTest::SetUp();
    WriteImageOf("chinese", kSentenceTable);
    ASSERT_TRUE(Open());
  }
  // A test may leave the state pointing at its own lattice and collector, which are gone once its
  // body returns; the reset keeps those pointers from reaching the next test.
  void TearDown() override { SearchState() = {}; }

  const DictionaryBytes& Bytes() const { return dictionaries_.System()->Bytes(); }
  const SyllableTable& Syllables() const { return dictionaries_.Tables().syllables; }
  SentenceLattice Build(const std::vector<std::string>& keys, int fixedKeys = 0, bool withTail = true) const {
    return SentenceLattice::Build(keys, Bytes(), Syllables(), fixedKeys, withTail);
  }
  // The lattice is taken as non-const because Cell has no const form.
  std::vector<std::string> SyllablesOf(SentenceLattice& lattice, int start, int length) const {
    std::vector<std::string> letters;
    for (const std::uint16_t syllable : lattice.Cell(start, length).syllables)
      letters.push_back(SyllableLetters(Bytes(), Syllables(), syllable));
    return letters;
  }
  std::vector<std::string> RangeSyllables(const SyllableRange* ranges, int count) const {
    std::vector<std::string> letters;
    for (int r = 0; r < count; ++r) {
      // Both ends of a range belong to it. The counter is an int, so a range ending at 65535 still
      // ends the loop, where a 16-bit counter would wrap to 0.
      for (int k = ranges[r].first; k <= ranges[r].last; ++k)
        letters.push_back(SyllableLetters(Bytes(), Syllables(), static_cast<std::uint16_t>(k)));
    }
    return letters;
  }
  // No BestPath runs first: the reading comes from the cells as Build left them, not from a scored
  // sentence.
  std::u16string Reading(const std::vector<std::string>& keys, std::u16string_view first) const {
    const SentenceLattice lattice = Build(keys);
    std::u16string out;
    lattice.ComposeReading(out, first, Bytes(), Syllables());
    return out;
  }
};

TEST_F(SentenceLatticeTest, SpansHoldTheSyllablesTheirKeysSpell) {
  SentenceLattice lattice = Build(Letters("zhongguo"));
  EXPECT_THAT(SyllablesOf(lattice, 0, 5), ElementsAre("zhong"));
  EXPECT_THAT(SyllablesOf(lattice, 5, 3), ElementsAre("guo"));
  // The keys zh only begin a syllable, so their span stays empty; such beginnings are kept in the
  // tail ranges instead.
  EXPECT_THAT(SyllablesOf(lattice, 0, 2), IsEmpty());

  // A chosen first syllable of two keys leaves only that span at the start.
  SentenceLattice fixed = Build(Letters("anguo"), 2);
  EXPECT_THAT(SyllablesOf(fixed, 0, 2), ElementsAre("an"));
  SentenceLattice fixedOther = Build(Letters("zhongguo"), 2);
  // Two fixed keys allow only the span zh at the start, so zhong over five keys is dropped
  // although the letters spell it.
  EXPECT_THAT(SyllablesOf(fixedOther, 0, 5), IsEmpty());
  // More fixed keys than typed: no constraint.
  SentenceLattice tooMany = Build(Letters("guo"), 9);
  EXPECT_EQ(tooMany.firstSpan, 0);
  EXPECT_THAT(SyllablesOf(tooMany, 0, 3), ElementsAre("guo"));
}

TEST_F(SentenceLatticeTest, KeysOfSeveralLettersSpellEveryMatchingSyllable) {
  // Phone Pad: 2 abc, 6 mno, 4 ghi.
  SentenceLattice lattice = Build({"abc", "mno", "ghi"});
  // The first two keys make nine letter pairs, from am to co, and an is the only one that is a
  // syllable of the table.
  EXPECT_THAT(SyllablesOf(lattice, 0, 2), ElementsAre("an"));
  // The syllables of a, b and c follow each other: one range.
  EXPECT_EQ(lattice.keyRangeCount[0], 1);
  EXPECT_THAT(RangeSyllables(lattice.keyRanges[0].data(), lattice.keyRangeCount[0]),
              ElementsAre("an", "ba", "cai"));
  // The key stands for g, h and i, but no syllable of the table begins with i, so two are left.
  EXPECT_THAT(RangeSyllables(lattice.keyRanges[2].data(), lattice.keyRangeCount[2]),
              ElementsAre("guo", "hao"));
}

TEST_F(SentenceLatticeTest, TailRangesHoldTheSyllablesTheLastKeysBegin) {
  SentenceLattice lattice = Build(Letters("nizh"));
  // Index 1 is for the last two keys, zh, and index 0 for the last key alone, h. The same typed h
  // therefore begins zhong in one reading and hao in the other.
  EXPECT_THAT(RangeSyllables(lattice.tailRanges[1].data(), lattice.tailRangeCount[1]), ElementsAre("zhong"));
  EXPECT_THAT(RangeSyllables(lattice.tailRanges[0].data(), lattice.tailRangeCount[0]), ElementsAre("hao"));
  EXPECT_EQ(Build(Letters("nizh"), 0, false).tailRangeCount[1], 0);
}

struct ScoreCase {
  int level, count, readingLength;
  bool abbreviated;
  int characters;
  std::int32_t score;
};

// In the last row 13^7 is 62748517, and 50 times that is 3137425850, above the 32-bit maximum of
// 2147483647, so the score stops at that maximum instead of wrapping to a negative one.
TEST(WordScoreTest, ScoresByLevelLengthAndReading) {
  const ScoreCase cases[] = {
      {5, 0, 5, false, 1, 500},  // 50 x 10, whatever the reading
      {5, 0, 2, false, 1, 500},
      {5, 0, 5, true, 1, -2500},                                       // abbreviated
      {4, 0, 2, false, 1, -100},                                       // an uncommon character counts as -10
      {7, 3, 3, false, 1, 2015},                                       // 200 x 10 + 5 x 3
      {0, 0, 4, false, 2, -2430},                                      // -(-9)^2 x 30
      {1, 0, 4, false, 2, 30},                                         // 1 x 30
      {3, 2, 10, false, 2, 810},                                       // 4^2 x 50 + 10
      {7, 0, 30, false, 7, std::numeric_limits<std::int32_t>::max()},  // 13^7 x 50 saturates
  };
  for (const ScoreCase& c : cases) {
    EXPECT_EQ(WordScore(c.level, c.count, c.readingLength, c.abbreviated, c.characters), c.score)
        << c.level << " " << c.characters;
  }
  // 600 is the geometric mean, as 600 * 600 = 400 * 900. With a negative score there is no such
  // root to take, and the next line expects the lower score.
  EXPECT_EQ(JoinedScore(400, 900), 600);
  EXPECT_EQ(JoinedScore(-10, 50), -10);
  EXPECT_EQ(JoinedScore(0, 0), 0);
  // The product of two maximal scores needs 62 bits, so multiplying them in 32 bits would overflow
  // before the root brings the result back to the maximum.
  EXPECT_EQ(JoinedScore(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::max());
}

// An empty word and reading mean that no sentence is expected.
struct SentenceCase {
  const char* name;
  const char* typed;
  std::u16string word;
  std::u16string reading;
  // googletest finds this by argument lookup and prints the name in place of the object's raw
  // bytes.
  friend void PrintTo(const SentenceCase& row, std::ostream* out) { *out << row.name; }
};

class BestPathTest : public SentenceLatticeTest, public ::testing::WithParamInterface<SentenceCase> {};

// For nihaozhongguorenxin the path is 你好, 中国人, 心, three words; taking 中国 and 人 apart would make
// four.
TEST_P(BestPathTest, LettersMakeTheSentenceOfFewestWords) {
  SentenceLattice lattice = Build(Letters(GetParam().typed));
  const Candidate sentence = lattice.BestPath();
  EXPECT_EQ(sentence.word.View(), GetParam().word);
  EXPECT_EQ(sentence.reading, GetParam().reading);
  // A sentence that was made carries priority 7, while an empty candidate keeps 0.
  EXPECT_EQ(sentence.priority, GetParam().word.empty() ? 0 : 7);
}

// 中国人 is a word of the table and takes every key of zhongguoren, so BestPath makes no sentence of
// it; qqq gives none because nothing is spelled. The case names become parts of test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sentences, BestPathTest,
                         ::testing::Values(SentenceCase{"TwoWords", "nihaozhongguo", u"你好中国",
                                                        u"NiHaoZhongGuo"},
                                           SentenceCase{"WordsAndCharacters", "nihaozhongguorenxin",
                                                        u"你好中国人心", u"NiHaoZhongGuoRenXin"},
                                           SentenceCase{"OneWordTakesEveryKey", "zhongguoren", u"", u""},
                                           SentenceCase{"NothingSpelled", "qqq", u"", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Words of one reading are stored by their characters, so a node's first entry need not be its
// best: 世纪 comes before 实际 in the list of shi ji but is the rarer word.
class NodeEntryTest : public ChineseDictionaryTest {
 protected:
  void TearDown() override { SearchState() = {}; }
};

// The image of kSentenceTable and more words, with the levels and use counts a test sets.
std::vector<std::uint8_t> ImageWithLevels(std::string_view moreWords,
                                          const std::function<void(ModelWord&)>& setLevel) {
  // The levels are set between building the model and writing it, so the image holds the test's
  // values rather than those the model was built with. The callback sees every word, single
  // characters included, and has to pick out its own.
  ChsModel model = BuildChsModel(ParseReadingTable(std::string(kSentenceTable) + std::string(moreWords)), {});
  for (ModelWord& word : model.words) setLevel(word);
  return WriteChsImage(model);
}

TEST_F(NodeEntryTest, ASpanStandsForTheBestEntryOfItsNode) {
  WriteImage("chinese", Bytes(ImageWithLevels("世\tshi\t500\n纪\tji\t500\n实\tshi\t500\n际\tji\t500\n"
                                              "世纪\tshi ji\t100\n实际\tshi ji\t100\n",
                                              [](ModelWord& word) {
                                                // Single characters keep their built levels; the
                                                // two-character words, 你好 and 中国 among them, drop to
                                                // level 4.
                                                if (word.word.size() != 2) return;
                                                word.level = 4;
                                                // 世纪 and 实际 share their level and reading, so only
                                                // the use count, 2 against 12, can put 实际 ahead.
                                                word.useCount = word.word == u"实际" ? 12 : 2;
                                              })));
  ASSERT_TRUE(Open());
  SentenceLattice lattice = SentenceLattice::Build(Letters("nihaoshiji"), dictionaries_.System()->Bytes(),
                                                   dictionaries_.Tables().syllables, 0, true);
  EXPECT_EQ(lattice.BestPath().word.View(), u"你好实际");
}

// A single character below level 5 is no part of a sentence.
TEST_F(NodeEntryTest, AnUncommonCharacterMakesNoSentence) {
  WriteImage("chinese", Bytes(ImageWithLevels("", [](ModelWord& word) {
               if (word.word == u"安") word.level = 4;
             })));
  ASSERT_TRUE(Open());
  SentenceLattice lattice = SentenceLattice::Build(Letters("anguo"), dictionaries_.System()->Bytes(),
                                                   dictionaries_.Tables().syllables, 0, true);
  // 安 is the only word for the keys an. Once its level rules it out, no chain of words covers the
  // keys from the first one, however good 国 is.
  EXPECT_TRUE(lattice.BestPath().word.IsEmpty());
}

TEST_F(SentenceLatticeTest, UserWordsJoinSentences) {
  // The word is learned before BestPath runs, which takes no store as an argument and reads the
  // published ones.
  ASSERT_TRUE(LearnChineseWord(*dictionaries_.UserFile(), *dictionaries_.User(), u"八菜", u"bacai"));
  SentenceLattice lattice = Build(Letters("bacaizhongguo"));
  const Candidate sentence = lattice.BestPath();
  EXPECT_EQ(sentence.word.View(), u"八菜中国");
  // The word was learned as bacai, in small letters run together, yet its part of the sentence
  // reads BaCai, with a capital for each syllable.
  EXPECT_EQ(sentence.reading, u"BaCaiZhongGuo");
}

struct ReadingCase {
  const char* name;
  const char* typed;
  std::u16string first;
  std::u16string reading;
  friend void PrintTo(const ReadingCase& row, std::ostream* out) { *out << row.name; }
};

class ComposeReadingTest : public SentenceLatticeTest, public ::testing::WithParamInterface<ReadingCase> {};

// The first reading takes its letters off the front and the rest is spelled from the keys: NiHao
// covers five keys of nihaozhong, and zhong adds Zhong. In zg neither key spells a syllable, so
// each gives its own small letter. A first reading longer than the keys is kept whole.
TEST_P(ComposeReadingTest, TheReadingCoversEveryKey) {
  EXPECT_EQ(Reading(Letters(GetParam().typed), GetParam().first), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ComposeReadingTest,
    ::testing::Values(ReadingCase{"AfterTheFirstWord", "nihaozhong", u"NiHao", u"NiHaoZhong"},
                      ReadingCase{"FromTheStart", "nihao", u"", u"NiHao"},
                      ReadingCase{"LastSyllableTypedInPart", "nihaozh", u"", u"NiHaoZh"},
                      ReadingCase{"InitialsOnly", "zg", u"", u"zg"},
                      ReadingCase{"FirstReadingCoversEverything", "zhong", u"Zhong", u"Zhong"},
                      // An English word's reading may be longer than the keys.
                      ReadingCase{"FirstReadingLongerThanTheKeys", "zh", u"Zhongguo", u"Zhongguo"}),
    [](const auto& info) { return std::string(info.param.name); });

// The searches, the candidate visitors and collector B together, as the candidate query runs them.
struct QueryCase {
  // The words and readings run in parallel: entry i of each describes the same candidate.
  const char* name;
  const char* typed;
  std::vector<std::u16string> words;
  std::vector<std::u16string> readings;
  friend void PrintTo(const QueryCase& row, std::ostream* out) { *out << row.name; }
};

class CandidateQueryTest : public SentenceLatticeTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(CandidateQueryTest, TypedLettersFindRankedCandidates) {
  SentenceLattice lattice = Build(Letters(GetParam().typed));
  // The searches are handed only the dictionary, so the lattice and the collector must be in the
  // search state before either search starts.
  SearchState().lattice = &lattice;
  RankedCollectorB collector({});
  SearchState().collector = &collector;
  SystemCandidateVisitor visitor(*dictionaries_.System(), lattice.keyCount);
  // The object needs a name: an unnamed temporary would be destroyed at the end of this statement,
  // before the searches run.
  const ScopedVisitor visiting(*dictionaries_.System(), visitor);
  SearchFromStart(*dictionaries_.System());
  InitialsSearch(*dictionaries_.System());
  std::vector<Candidate> out;
  // Both searches put their hits into the one collector, and the order is settled only here, over
  // the hits of both.
  collector.Emit(out, false, lattice.keyCount);
  std::vector<std::u16string> words;
  std::vector<std::u16string> readings;
  for (const Candidate& candidate : out) {
    words.emplace_back(candidate.word.View());
    readings.push_back(candidate.reading);
  }
  EXPECT_EQ(words, GetParam().words);
  EXPECT_EQ(readings, GetParam().readings);
}

// Words taking more keys come first: of the nine keys of zhongguor, 中国人 takes nine, 中国 eight and 中
// five. Each reading covers only the letters typed for it, so 人 shows as R, and zg gives ZG.
INSTANTIATE_TEST_SUITE_P(
    Queries, CandidateQueryTest,
    ::testing::Values(QueryCase{"Spelled", "zhongguo", {u"中国", u"中"}, {u"ZhongGuo", u"Zhong"}},
                      QueryCase{"LastSyllableInPart",
                                "zhongguor",
                                {u"中国人", u"中国", u"中"},
                                {u"ZhongGuoR", u"ZhongGuo", u"Zhong"}},
                      QueryCase{"Initials", "zg", {u"中国"}, {u"ZG"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The image the build makes for the "chinese" folder, laid into this test's own device root.
class RealImageTest : public ChineseDictionaryTest {
 protected:
  // A missing image is a fatal failure, so the optional is never read while empty and the test
  // body doesn't run.
  void SetUp() override {
    ChineseDictionaryTest::SetUp();
    const std::optional<std::string> image = BuiltChineseImage();
    ASSERT_TRUE(image.has_value()) << "every build makes the chinese chs.img";
    WriteImage("chinese", *image);
    ASSERT_TRUE(Open());
  }
  void TearDown() override { SearchState() = {}; }
};

TEST_F(RealImageTest, LettersOfSeveralWordsMakeASentence) {
  const SyllableTable& syllables = dictionaries_.Tables().syllables;
  const DictionaryBytes& bytes = dictionaries_.System()->Bytes();
  // The three inputs share one loop, so each check prints the typed letters to tell which of them
  // failed.
  for (const auto& [typed, word, reading] :
       {std::tuple{"nihaozhongguo", u"你好中国", u"NiHaoZhongGuo"},
        std::tuple{"womenshizhongguoren", u"我们是中国人", u"WoMenShiZhongGuoRen"},
        // A character of a long syllable does not outweigh the word beside it: not 成使得.
        std::tuple{"zhegechengshidekongqihenhao", u"这个城市的空气很好", u"ZheGeChengShiDeKongQiHenHao"}}) {
    SentenceLattice lattice = SentenceLattice::Build(Letters(typed), bytes, syllables, 0, true);
    const Candidate sentence = lattice.BestPath();
    EXPECT_EQ(sentence.word.View(), std::u16string_view(word)) << typed;
    EXPECT_EQ(sentence.reading, std::u16string_view(reading)) << typed;
    std::u16string out;
    // With an empty first reading, ComposeReading has to split the whole key sequence itself, and
    // its split must agree with the syllables of the sentence BestPath chose.
    lattice.ComposeReading(out, u"", bytes, syllables);
    EXPECT_EQ(out, std::u16string_view(reading)) << typed;
  }
}

}  // namespace
