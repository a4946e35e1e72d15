#include "engine/chinese/ranked_collectors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/chinese/search_state.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One hit as a visitor or the English merge would add it.
struct Row {
  std::u16string word;
  std::u16string reading;
  int level = 0;
  int end = 0;
  int rank = 0;
  bool foreign = false;
  bool completion = false;
  bool fromContext = false;
};

class RankedCollectorTest : public ::testing::Test {
 protected:
  void TearDown() override { SearchState() = {}; }

  static void AddRows(CandidateCollector& collector, const std::vector<Row>& rows, int keyCount) {
    for (const Row& row : rows) {
      DictionaryHit hit;
      hit.word = CompactString(row.word.data(), row.word.size());
      hit.readingIndex = collector.AddReading(row.reading);
      hit.level = static_cast<std::uint8_t>(row.level);
      hit.rank = static_cast<std::uint8_t>(row.rank);
      hit.foreign = row.foreign ? 1 : 0;
      collector.Add(hit, row.end, keyCount, row.completion, row.fromContext);
    }
  }
  static std::vector<std::u16string> Words(const std::vector<Candidate>& candidates) {
    std::vector<std::u16string> words;
    for (const Candidate& candidate : candidates) words.emplace_back(candidate.word.View());
    return words;
  }
  template <typename Collector>
  static std::vector<std::u16string> Emitted(const std::vector<Row>& rows, int keyCount,
                                             bool includeForeign) {
    Collector collector({});
    AddRows(collector, rows, keyCount);
    std::vector<Candidate> out;
    collector.Emit(out, includeForeign, keyCount);
    return Words(out);
  }
};

// Collector A: long words, two-character words, the context's continuations, common characters,
// other words, the rest, then words reaching past the keys; a foreign word near the top.
TEST_F(RankedCollectorTest, CollectorAOrdersByGroup) {
  const std::vector<Row> rows = {
      {.word = u"中华", .reading = u"ZhongHua", .level = 7, .end = 5},
      {.word = u"忠", .reading = u"Zhong", .level = 3, .end = 4},
      {.word = u"中心", .reading = u"ZhongXin", .level = 0, .end = 4},
      {.word = u"中", .reading = u"Zhong", .level = 6, .end = 4},
      {.word = u"Zhou", .reading = u"Zhou", .level = 4, .end = 4, .foreign = true},
      {.word = u"心", .reading = u"X", .level = 7, .end = 4, .fromContext = true},
      {.word = u"心", .reading = u"Xin", .level = 7, .end = 4},
      {.word = u"中国", .reading = u"ZhongGuo", .level = 2, .end = 4},
      {.word = u"中国人", .reading = u"ZhongGuoRen", .level = 1, .end = 4},
  };
  EXPECT_THAT(Emitted<RankedCollectorA>(rows, 4, true),
              ElementsAre(u"中国人", u"中国", u"心", u"Zhou", u"中", u"中心", u"忠", u"中华"));
  EXPECT_THAT(Emitted<RankedCollectorA>(rows, 4, false),
              ElementsAre(u"中国人", u"中国", u"心", u"中", u"中心", u"忠", u"中华"));
}

TEST_F(RankedCollectorTest, RareSingleCharactersAreOfferedOnlyWithTheRareOption) {
  const std::vector<Row> rows = {{.word = u"忠", .reading = u"Zhong", .level = 0, .end = 5},
                                 {.word = u"中心", .reading = u"ZhongXin", .level = 0, .end = 5}};
  EXPECT_THAT(Emitted<RankedCollectorA>(rows, 5, false), ElementsAre(u"中心"));
  EXPECT_THAT(Emitted<RankedCollectorB>(rows, 5, false), ElementsAre(u"中心"));
  SearchState().rareCharacters = true;
  EXPECT_THAT(Emitted<RankedCollectorA>(rows, 5, false), ElementsAre(u"中心", u"忠"));
  EXPECT_THAT(Emitted<RankedCollectorB>(rows, 5, false), ElementsAre(u"中心", u"忠"));
}

// Collector B lets at most three words that take only some keys, and a few two-character words
// that take them all, ahead of the characters; the rest follow among the others.
struct LimitCase {
  const char* name;
  int keys;
  std::vector<std::u16string> order;
  friend void PrintTo(const LimitCase& row, std::ostream* out) { *out << row.name; }
};

class CollectorBLimitTest : public RankedCollectorTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CollectorBLimitTest, PartialAndWholeWordsShareTheTopPlaces) {
  const int k = GetParam().keys;
  const std::u16string partial(static_cast<std::size_t>(k - 1), u'a');
  const std::u16string whole(static_cast<std::size_t>(k), u'a');
  std::vector<Row> rows;
  // Three characters spelled in full over all keys but the last, levels 6 down to 2.
  for (const auto& [word, level] :
       {std::pair{u"六六六", 6}, {u"五五五", 5}, {u"四四四", 4}, {u"三三三", 3}, {u"二二二", 2}})
    rows.push_back({.word = word, .reading = partial, .level = level, .end = k - 1});
  // Two characters over all keys, ranked by use.
  for (const auto& [word, rank] : {std::pair{u"甲甲", 3}, {u"乙乙", 2}, {u"丙丙", 1}})
    rows.push_back({.word = word, .reading = whole, .level = 3, .end = k, .rank = rank});
  rows.push_back({.word = u"中", .reading = whole, .level = 5, .end = k});
  EXPECT_THAT(Emitted<RankedCollectorB>(rows, k, false), ElementsAreArray(GetParam().order));
}

// With many keys the limit is already reached by the partial words; with few and a character
// taking every key, two whole words still come before it. What is held back follows the character.
INSTANTIATE_TEST_SUITE_P(Keys, CollectorBLimitTest,
                         ::testing::Values(LimitCase{"ManyKeys",
                                                     7,
                                                     {u"六六六", u"五五五", u"四四四", u"中", u"甲甲",
                                                      u"乙乙", u"丙丙", u"三三三", u"二二二"}},
                                           LimitCase{"FewKeys",
                                                     6,
                                                     {u"六六六", u"五五五", u"四四四", u"甲甲", u"乙乙",
                                                      u"中", u"丙丙", u"三三三", u"二二二"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InsertCase {
  const char* name;
  int keys;
  int chinese;
  std::size_t position;
  friend void PrintTo(const InsertCase& row, std::ostream* out) { *out << row.name; }
};

class ForeignInsertTest : public RankedCollectorTest, public ::testing::WithParamInterface<InsertCase> {};

// Foreign words go in near the top: second with one key, else third or fourth once there are
// enough Chinese words ahead of them, else first.
TEST_P(ForeignInsertTest, ForeignWordsAreInsertedNearTheTop) {
  const InsertCase& row = GetParam();
  const std::u16string letters(static_cast<std::size_t>(row.keys), u'a');
  std::vector<Row> rows;
  for (int i = 0; i < row.chinese; ++i)
    rows.push_back({.word = std::u16string(1, static_cast<char16_t>(u'一' + i)),
                    .reading = letters,
                    .level = 6,
                    .end = row.keys,
                    .rank = 9 - i});
  // An English word whose letters take every key.
  rows.push_back(
      {.word = u"ok", .reading = u"O" + letters.substr(1), .level = 4, .end = row.keys, .foreign = true});
  const std::vector<std::u16string> words = Emitted<RankedCollectorB>(rows, row.keys, true);
  ASSERT_EQ(words.size(), static_cast<std::size_t>(row.chinese) + 1);
  EXPECT_EQ(words[row.position], u"ok");
  EXPECT_EQ(Emitted<RankedCollectorB>(rows, row.keys, false).size(), static_cast<std::size_t>(row.chinese));
}

INSTANTIATE_TEST_SUITE_P(Positions, ForeignInsertTest,
                         ::testing::Values(InsertCase{"OneKeyTwoWords", 1, 2, 1},
                                           InsertCase{"OneKeyOneWord", 1, 1, 0},
                                           InsertCase{"FewKeys", 3, 4, 3},
                                           InsertCase{"FewKeysFewWords", 3, 3, 0},
                                           InsertCase{"ManyKeys", 5, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RankedCollectorTest, CandidatesCarryTheirReadingLevelAndForeignTag) {
  RankedCollectorB collector({});
  // A reading equal to the last one is kept once; an earlier one is not looked for.
  EXPECT_EQ(collector.AddReading(u"Zhong"), 0);
  EXPECT_EQ(collector.AddReading(u"Zhong"), 0);
  EXPECT_EQ(collector.AddReading(u"Guo"), 1);
  EXPECT_EQ(collector.AddReading(u"Zhong"), 2);
  DictionaryHit hit;
  hit.word = CompactString(u"ok");
  hit.readingIndex = 1;
  hit.level = 4;
  hit.foreign = 1;
  const Candidate candidate = collector.MakeCandidate(hit);
  EXPECT_EQ(candidate.reading, u"Guo");
  EXPECT_EQ(candidate.priority, 4);
  EXPECT_EQ(candidate.tag, 1u);
  EXPECT_EQ(candidate.kind, 0);
}

TEST_F(RankedCollectorTest, ContainsFindsAWordInAnyGroupAndClearEmptiesThem) {
  RankedCollectorA collector({});
  AddRows(collector, {{.word = u"中国", .reading = u"ZhongGuo", .level = 5, .end = 2}}, 2);
  DictionaryHit hit;
  hit.word = CompactString(u"中国");
  EXPECT_TRUE(collector.Contains(hit));
  collector.Clear();
  EXPECT_FALSE(collector.Contains(hit));
  std::vector<Candidate> out;
  collector.Emit(out, true, 2);
  EXPECT_TRUE(out.empty());
}

}  // namespace
