// The wubi and stroke dictionary sources: codes, forms in count order, levels, what is left out.
#include "tools/chsbuild/code_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/dictbuild/source_text.h"

namespace {

// Counts as the pinyin tables give them: one row per reading, summed per word.
constexpr char kCounts[] =
    "你\tni\t900\n我\two\t800\n我们\two men\t500\n们\tmen\t100\n们\tmei\t20\n作\tzuo\t300\n"
    "中国\tzhong guo\t400\n人\tren\t700\n十\tshi\t50\n";

std::string SourceOf(const std::vector<CodedWord>& coded) {
  return WriteSourceText(MakeCodeDictionary(coded, WordCounts(ParseReadingTable(kCounts))).words);
}

TEST(WordCounts, SumsAWordsReadings) {
  const std::map<std::u16string, double> counts = WordCounts(ParseReadingTable(kCounts));
  EXPECT_EQ(counts.at(u"们"), 120);
  EXPECT_EQ(counts.at(u"我们"), 500);
}

TEST(WubiCodes, TakeCodesOfOneToFourLetters) {
  const std::vector<CodedWord> coded =
      WubiCodes(ParseReadingTable("name: wubi86\n...\n你\twq\t5\n你\twqiy\t9\t "
                                  "wqiy\n#子\tb\t1\n我们\ttrwu\t3\n中\tkhkhk\t1\n中\tk1\t1\n"));
  std::vector<std::string> codes;
  for (const CodedWord& entry : coded) codes.push_back(entry.code);
  EXPECT_THAT(codes, ::testing::ElementsAre("wq", "wqiy", "trwu"));
}

TEST(MakeCodeDictionary, OrdersACodesWordsByCountAndRanksTheCodeByItsFirst) {
  // 作 comes first in the table, but 你 is counted more; 亻 has no count at all.
  EXPECT_EQ(SourceOf({{u"作", "wqiy"}, {u"你", "wqiy"}, {u"亻", "wq"}, {u"我们", "trwu"}, {u"你", "wqiy"}}),
            "trwu\t7\tform:\\xE6\\x88\\x91\\xE4\\xBB\\xAC\n"
            "wq\t0\tform:\\xE4\\xBA\\xBB\n"
            "wqiy\t7\tform:\\xE4\\xBD\\xA0\tform:\\xE4\\xBD\\x9C\n");
}

TEST(MakeCodeDictionary, KeepsFifteenFormsAndOnlyCharactersTheFontDraws) {
  std::vector<CodedWord> coded;
  for (char16_t c = u'一'; c < u'一' + 17; ++c) coded.push_back({std::u16string(1, c), "ab"});
  // An extension character, one beyond the basic plane, and Latin letters.
  for (const char16_t* word : {u"\u3400", u"\U00020000", u"T恤"}) coded.push_back({word, "cd"});
  const CodeDictionary dictionary = MakeCodeDictionary(coded, {});
  ASSERT_EQ(dictionary.words.size(), 1u);
  EXPECT_EQ(dictionary.words[0].forms.size(), 15u);
  EXPECT_EQ(dictionary.wordsLeftOut, 5u);
}

TEST(StrokeCodes, SpellCharactersAndTheMostCountedWordsByTheirStrokes) {
  const std::map<char16_t, std::string> strokes = {
      {u'我', "pshpsnp"}, {u'们', "psnsz"}, {u'人', "pn"}, {u'十', "hs"}};
  const std::map<std::u16string, double> counts = WordCounts(ParseReadingTable(kCounts));
  std::map<std::u16string, std::string> codes;
  for (const CodedWord& entry : StrokeCodes(strokes, counts, 1)) codes[entry.word] = entry.code;
  // 你 and 作 have no order here; of the words only the most counted one whose characters all
  // have orders is taken (中国 has none).
  EXPECT_EQ(
      codes,
      (std::map<std::u16string, std::string>{
          {u"人", "34"}, {u"十", "12"}, {u"们", "32425"}, {u"我", "3213243"}, {u"我们", "321324332425"}}));
}

}  // namespace

namespace {

// 説 is a variant of 說, the Traditional form of 说: a Simplified surface never offers it, and the
// check of a source counts each form outside the Simplified sets.
TEST(MakeCodeDictionary, LeavesOutTraditionalFormsAndTheCheckCountsThem) {
  ScriptSets script;
  script.common = {u'说', u'我', u'们'};
  const std::vector<CodedWord> coded = {
      {u"说", "yukq"}, {u"説", "yukq"}, {u"我們", "trwu"}, {u"我们", "trwu"}};
  const CodeDictionary dictionary =
      MakeCodeDictionary(coded, WordCounts(ParseReadingTable(kCounts)), &script);
  EXPECT_EQ(dictionary.outsideScriptLeftOut, 2u);
  EXPECT_EQ(OutsideScriptForms(dictionary.words, script), 0u);
  const CodeDictionary unchecked = MakeCodeDictionary(coded, WordCounts(ParseReadingTable(kCounts)));
  EXPECT_EQ(OutsideScriptForms(unchecked.words, script), 2u);
}

}  // namespace
