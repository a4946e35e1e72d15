#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/chinese/chs_format.h"
#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"
#include "tools/chsbuild/chs_verifier.h"
#include "tools/chsbuild/reading_source.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

ChsModel ModelOf(std::string_view table) { return BuildChsModel(ParseReadingTable(table), {}); }

std::string Table(const std::vector<std::tuple<std::u16string, std::string, int>>& rows) {
  std::string text;
  for (const auto& [word, pinyin, weight] : rows) {
    for (const char16_t c : word) {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
    text += "\t" + pinyin + "\t" + std::to_string(weight) + "\n";
  }
  return text;
}

const ModelWord* Find(const ChsModel& model, std::u16string_view word) {
  for (const ModelWord& candidate : model.words) {
    if (candidate.word == word) return &candidate;
  }
  return nullptr;
}

TEST(ParseReadingTable, SkipsTheHeaderAndComments) {
  const std::vector<SourceWord> words =
      ParseReadingTable("name: x\n...\n# note\n中\tzhong\t12.5\r\n\n中国\tzhong guo\n");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].word, u"中");
  EXPECT_EQ(words[0].weight, 12.5);
  EXPECT_THAT(words[1].syllables, ElementsAre("zhong", "guo"));
}

TEST(ParseStrokeTable, TakesTheFirstOrTheLastOrderOfACharacter) {
  const std::string table = "骨\tszhs\n骨\tszz\n";
  EXPECT_EQ(ParseStrokeTable(table, StrokeVariant::kFirst).at(u'骨'), "szhs");
  EXPECT_EQ(ParseStrokeTable(table, StrokeVariant::kLast).at(u'骨'), "szz");
  EXPECT_EQ(StrokeValue("hspnz"), 0xA9653u);
  EXPECT_EQ(StrokeValue(std::string(20, 'h')), 0x3333333333333333u);
}

// A word is found by its characters' readings, of which the image keeps three: a word that reads a
// character otherwise is left out, and so is one the format or the lookups can't hold.
TEST(BuildChsModel, KeepsOnlyWordsTheEngineCanLookUp) {
  const ChsModel model = ModelOf(
      "和\the\t900\n和\thuo\t300\n和\thu\t200\n和\than\t10\n和平\the ping\t50\n和平\than "
      "ping\t5\n平\tping\t80\n"
      "平\tping\t90\n㐀\tqiu\t5\n和\tHE\t5\n和平\the\t5\n和平\the ping\t70\n");
  EXPECT_EQ(model.counts.read, 12u);
  EXPECT_EQ(model.counts.outsideTable, 1u);
  EXPECT_EQ(model.counts.badReading, 2u);
  EXPECT_EQ(model.counts.unreadable, 2u);
  EXPECT_EQ(model.counts.duplicates, 2u);
  EXPECT_THAT(model.syllables, ElementsAre("", "he", "hu", "huo", "ping"));
  const auto& readings = model.readings[u'和' - chs::kFirstCharacter];
  EXPECT_THAT(readings,
              ElementsAre(model.SyllableIndex("he"), model.SyllableIndex("huo"), model.SyllableIndex("hu")));
  ASSERT_NE(Find(model, u"和平"), nullptr);
  EXPECT_EQ(Find(model, u"和平")->weight, 70);
}

TEST(BuildChsModel, GivesFrequentCharactersAndWordsTheHigherLevels) {
  std::vector<std::tuple<std::u16string, std::string, int>> rows;
  for (int i = 0; i < 4000; ++i)
    rows.push_back({std::u16string(1, static_cast<char16_t>(0x4E00 + i)), "yi", 10000 - i});
  rows.push_back({u"丁", "ding", 0});
  for (int i = 0; i < 100; ++i)
    rows.push_back({{u'一', static_cast<char16_t>(0x4E01 + i)}, "yi yi", 1000 - i});
  const ChsModel model = ModelOf(Table(rows));
  EXPECT_EQ(Find(model, u"一")->level, 7);
  EXPECT_EQ(Find(model, std::u16string(1, static_cast<char16_t>(0x4E00 + 500)))->level, 6);
  EXPECT_EQ(Find(model, std::u16string(1, static_cast<char16_t>(0x4E00 + 3999)))->level, 4);
  EXPECT_EQ(Find(model, u"一丁")->level, 7);
  EXPECT_EQ(Find(model, std::u16string{u'一', static_cast<char16_t>(0x4E01 + 99)})->level, 2);
}

// Below depth 1 a child table holds 84 children at most and a first group 128 words: the lightest
// continuations are left out, the lightest first-group words moved to the second group.
TEST(BuildChsModel, KeepsNodesWithinTheFormatsLimits) {
  std::vector<std::tuple<std::u16string, std::string, int>> rows = {{u"一", "yi", 9}, {u"丁", "ding", 9}};
  for (int i = 0; i < 100; ++i) {
    const auto c = static_cast<char16_t>(0x4E10 + i);
    const std::string syllable = {static_cast<char>('a' + i / 10), static_cast<char>('a' + i % 10)};
    rows.push_back({std::u16string(1, c), syllable, 5});
    rows.push_back({std::u16string{u'一', u'丁', c}, "yi ding " + syllable, 1000 - i});
  }
  for (int i = 0; i < 200; ++i) {
    const auto c = static_cast<char16_t>(0x5000 + i);
    rows.push_back({std::u16string(1, c), "ding", 5});
    rows.push_back({std::u16string{u'一', c}, "yi ding", 3000 - i});
  }
  ChsModel model = ModelOf(Table(rows));
  std::vector<std::uint8_t> image = WriteChsImage(model);
  EXPECT_THAT(VerifyChsImage(image, model), IsEmpty());
  EXPECT_EQ(model.counts.overNodeLimits, 100u - chs::kMaxDeepChildren);
  std::size_t firstGroup = 0;
  for (const ModelWord& word : model.words) firstGroup += word.word.size() == 2 && word.level >= 3;
  EXPECT_EQ(firstGroup, chs::kMaxFirstGroup);
}

TEST(VerifyChsImage, FindsAWordThatIsNotWhereTheSourcePutIt) {
  ChsModel model = ModelOf("中\tzhong\t9\n国\tguo\t8\n中国\tzhong guo\t7\n");
  std::vector<std::uint8_t> image = WriteChsImage(model);
  EXPECT_THAT(VerifyChsImage(image, model), IsEmpty());
  model.words.pop_back();
  EXPECT_THAT(VerifyChsImage(image, model), ::testing::Not(IsEmpty()));
  std::vector<std::uint8_t> cut(image.begin(), image.begin() + 20);
  EXPECT_THAT(VerifyChsImage(cut, model), ElementsAre("the header or the tables do not fit the file"));
}

TEST(DumpChsImage, ListsEveryWordWithItsReadingAndLevel) {
  std::vector<std::uint8_t> image = WriteChsImage(ModelOf("中\tzhong\t9\n国\tguo\t8\n中国\tzhong guo\t7\n"));
  EXPECT_EQ(DumpChsImage(image), "国\tguo\t7\n中\tzhong\t7\n中国\tzhong guo\t7\n");
}

}  // namespace
