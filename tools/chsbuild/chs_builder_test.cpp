#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/chinese/chs_format.h"
#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"
#include "tools/chsbuild/chs_verifier.h"
#include "tools/chsbuild/reading_source.h"
#include "tools/chsbuild/script_sets.h"
#include "tools/chsbuild/source_blend.h"
#include "tools/chsbuild/word_counts.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

ChsModel ModelOf(std::string_view table) { return BuildChsModel(ParseReadingTable(table), {}); }

// Writes rows in the tab-separated form ParseReadingTable reads. The characters are encoded as
// three UTF-8 bytes by hand, which is right from U+0800 up, surrogates excepted: 一, U+4E00,
// becomes E4 B8 80.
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

// The pointer leads into model.words, so it lasts no longer than the model and that vector's
// storage. A word present with several readings is found at its first entry.
const ModelWord* Find(const ChsModel& model, std::u16string_view word) {
  for (const ModelWord& candidate : model.words) {
    if (candidate.word == word) return &candidate;
  }
  return nullptr;
}

// The 中 row ends in CR LF and must still give 12.5; the 中国 row has no weight column and must still
// be taken.
TEST(ParseReadingTable, SkipsTheHeaderAndComments) {
  const std::vector<ChineseSourceWord> words =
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
  // Four bits a stroke, the first stroke lowest: h 3, s 5, p 6, n 9, z A, read from the right of
  // A9653.
  EXPECT_EQ(StrokeValue("hspnz"), 0xA9653u);
  // Sixteen strokes fill the 64 bits, so four of the twenty leave no trace.
  EXPECT_EQ(StrokeValue(std::string(20, 'h')), 0x3333333333333333u);
}

// A word is found by its characters' readings, of which the image keeps three: a word that reads a
// character otherwise is left out, and so is one the format or the lookups can't hold.
TEST(BuildChsModel, KeepsOnlyWordsTheEngineCanLookUp) {
  // Of the twelve rows, 㐀 lies outside the table; "HE" and the single syllable for 和平 are bad
  // readings; han is the fourth reading of 和, which makes 和 han and 和平 han ping unreadable; 平 ping
  // and 和平 he ping each come twice.
  const ChsModel model = ModelOf(
      "和\the\t900\n和\thuo\t300\n和\thu\t200\n和\than\t10\n和平\the ping\t50\n和平\than "
      "ping\t5\n平\tping\t80\n"
      "平\tping\t90\n㐀\tqiu\t5\n和\tHE\t5\n和平\the\t5\n和平\the ping\t70\n");
  EXPECT_EQ(model.counts.read, 12u);
  EXPECT_EQ(model.counts.outsideTable, 1u);
  EXPECT_EQ(model.counts.badReading, 2u);
  EXPECT_EQ(model.counts.unreadable, 2u);
  EXPECT_EQ(model.counts.duplicates, 2u);
  // The empty string holds index 0; han and qiu are missing because no kept word uses them.
  EXPECT_THAT(model.syllables, ElementsAre("", "he", "hu", "huo", "ping"));
  // The readings table starts at kFirstCharacter, so a character is its offset from there. The
  // three readings stand by falling weight: 900, 300, 200.
  const auto& readings = model.readings[u'和' - chs::kFirstCharacter];
  EXPECT_THAT(readings,
              ElementsAre(model.SyllableIndex("he"), model.SyllableIndex("huo"), model.SyllableIndex("hu")));
  ASSERT_NE(Find(model, u"和平"), nullptr);
  // The repeated row leaves the larger weight, 70, not the sum of 120.
  EXPECT_EQ(Find(model, u"和平")->weight, 70);
}

TEST(BuildChsModel, GivesFrequentCharactersAndWordsTheHigherLevels) {
  // The 4000 characters from U+4E00 to U+5D9F all read yi, with weights falling from 10000 to
  // 6001, so the offset from U+4E00 is also the rank.
  std::vector<std::tuple<std::u16string, std::string, int>> rows;
  for (int i = 0; i < 4000; ++i)
    rows.push_back({std::u16string(1, static_cast<char16_t>(0x4E00 + i)), "yi", 10000 - i});
  // Starts above U+5D9F, so these characters do not collide with the yi characters and get no
  // second reading.
  const auto nth = [](int i) { return static_cast<char16_t>(0x6000 + i); };
  // Spread over twenty syllables, so that no list outgrows its first group.
  for (int i = 0; i < 2001; ++i) {
    // The syllables run from ba to bt, which gives 100 or 101 words to each, below the 128 a first
    // group holds.
    const std::string syllable = {'b', static_cast<char>('a' + i % 20)};
    rows.push_back({std::u16string(1, nth(i)), syllable, 5});
    rows.push_back({{u'一', nth(i)}, "yi " + syllable, 100000 - i});
  }
  // The last character runs from U+4E01 to U+4E64, all among the yi characters above; a word with
  // a character that lacks the reading would be left out.
  for (int i = 0; i < 100; ++i) {
    const auto c = static_cast<char16_t>(0x4E01 + i);
    rows.push_back({{u'一', u'一', c}, "yi yi yi", 1000000 - i});
  }
  const ChsModel model = ModelOf(Table(rows));
  // The three checks take the 1st, the 501st and the 4000th character by weight.
  EXPECT_EQ(Find(model, u"一")->level, 7);
  EXPECT_EQ(Find(model, std::u16string(1, static_cast<char16_t>(0x4E00 + 500)))->level, 6);
  EXPECT_EQ(Find(model, std::u16string(1, static_cast<char16_t>(0x4E00 + 3999)))->level, 4);
  // Two characters by rank, longer words by their share of their length.
  EXPECT_EQ(Find(model, std::u16string{u'一', nth(0)})->level, 7);
  // Place 2001 among the two-character words, two levels below the first.
  EXPECT_EQ(Find(model, std::u16string{u'一', nth(2000)})->level, 5);
  // 丁 is U+4E01, the heaviest of the hundred. The lightest weighs just 99 less in a million and
  // still drops to level 2, so the place in the list decides and not the weight.
  EXPECT_EQ(Find(model, std::u16string{u'一', u'一', u'丁'})->level, 7);
  EXPECT_EQ(Find(model, std::u16string{u'一', u'一', static_cast<char16_t>(0x4E01 + 99)})->level, 2);
}

// Characters of one syllable and level come out by use count: the commonest first, however their
// codes sort, and no two of one node share a count.
TEST(BuildChsModel, UseCountsOrderTheWordsOfALevelByWeight) {
  // By code the order would be 一, 亿, 以, 已, and the rows come in yet another, so neither can pass
  // for the order by weight. 丁 has weight 0 and is dropped as weightless.
  const ChsModel model = ModelOf("已\tyi\t700\n以\tyi\t800\n一\tyi\t900\n亿\tyi\t100\n丁\tding\t0\n");
  EXPECT_EQ(model.counts.weightless, 1u);
  EXPECT_EQ(Find(model, u"丁"), nullptr);
  const std::vector<const char16_t*> order = {u"一", u"以", u"已", u"亿"};
  EXPECT_EQ(Find(model, order[0])->useCount, 15);
  for (std::size_t i = 1; i < order.size(); ++i) {
    // The use counts are comparable only within one level, hence this check first. Each count must
    // be strictly below the one before, which also makes all four distinct.
    EXPECT_EQ(Find(model, order[i])->level, 7);
    EXPECT_LT(Find(model, order[i])->useCount, Find(model, order[i - 1])->useCount) << i;
  }
}

// he nan is typed "hen" when its second syllable is begun; shan gu likewise "shang". Such words
// stay below the level at which the collectors offer them before 很 or 上; 中国 is no syllable's
// abbreviation.
TEST(BuildChsModel, WordsThatAbbreviateASyllableStayBelowItsCharacters) {
  // Every character needs a row of its own, or the two-character words would be dropped as
  // unreadable.
  const std::vector<std::tuple<std::u16string, std::string, int>> characters = {
      {u"很", "hen", 50},  {u"河", "he", 50}, {u"南", "nan", 50},   {u"上", "shang", 50},
      {u"山", "shan", 50}, {u"谷", "gu", 50}, {u"中", "zhong", 50}, {u"国", "guo", 50}};
  for (const auto& [word, pinyin, level] :
       {std::tuple{u"河南", "he nan", 4}, std::tuple{u"山谷", "shan gu", 3},
        std::tuple{u"中国", "zhong guo", 7}}) {
    // A fresh copy for each round keeps the tested word the only one of two characters in its
    // table.
    auto rows = characters;
    // Heavier than any character and alone in its length, the word would come first by rank and
    // reach level 7, as 中国 does; the 4 and the 3 are due to the abbreviation.
    rows.emplace_back(word, pinyin, 9000);
    // The model is a temporary, so Find's pointer is good just within this expression.
    EXPECT_EQ(Find(ModelOf(Table(rows)), word)->level, level) << pinyin;
  }
}

TEST(ParsePinyinWordList, StripsTheTonesOfEachSyllable) {
  const std::vector<ChineseSourceWord> words =
      ParsePinyinWordList(R"({"绿色": ["lǜ sè", 2e-8], "一个": ["yí gè", 1.4e-7], "x": 5})");
  ASSERT_EQ(words.size(), 2u);
  // The order of the parsed words is left open, so the entry is picked by its text.
  const auto green = words[0].word == u"绿色" ? words[0] : words[1];
  EXPECT_THAT(green.syllables, ElementsAre("lv", "se"));
  EXPECT_EQ(green.weight, 2e-8);
  // A list at the top level, unlike a bad entry inside the object, is refused with an exception.
  EXPECT_THROW(ParsePinyinWordList("[1, 2]"), std::runtime_error);
  // Capitals become small letters, and ü becomes v whatever its tone.
  EXPECT_EQ(TonelessPinyin("Nǚ"), "nv");
}

// Tab-separated rows in the form of the Unihan database for 个, 长, 大, 微, 信, 的 and 個. 长 and 的 have
// two readings; the others have one, which lets a word without a reading, such as 微信, be read from
// its characters.
constexpr char kUnihanReadings[] =
    "U+4E2A\tkTGHZ2013\t118.010:gè\nU+957F\tkTGHZ2013\t038.110:cháng 466.110:zhǎng\n"
    "U+5927\tkTGHZ2013\t061.010:dà\nU+5FAE\tkTGHZ2013\t1.1:wēi\nU+4FE1\tkTGHZ2013\t1.1:xìn\n"
    "U+7684\tkTGHZ2013\t1.1:de 1.2:dì\nU+500B\tkXHC1983\t1.1:gè\n";
// 个 names itself among both its Simplified and its Traditional variants, while 长 names only
// U+9577. The tests expect 个 in both scripts and 长 in Simplified alone.
constexpr char kUnihanVariants[] =
    "U+500B\tkSimplifiedVariant\tU+4E2A\nU+4E2A\tkSimplifiedVariant\tU+4E2A\n"
    "U+4E2A\tkTraditionalVariant\tU+4E2A U+500B\nU+957F\tkTraditionalVariant\tU+9577\n";
constexpr char kUnihanMappings[] = "U+500B\tkBigFive\tADD3\n";

std::vector<std::u16string> Words(const std::vector<ChineseSourceWord>& words) {
  std::vector<std::u16string> text;
  for (const ChineseSourceWord& word : words) text.push_back(word.word);
  return text;
}

// Each script keeps its own forms: 個 is the Traditional form of 个, 长 a Simplified-only form.
TEST(BlendSources, LeavesOutTheOtherScriptsForms) {
  const std::vector<SourceList> lists = {{ParseReadingTable("个\tge\t10\n個\tge\t10\n长\tzhang\t10\n")}};
  for (const auto& [script, kept] :
       {std::pair{ChineseScript::kSimplified, std::vector<std::u16string>{u"个", u"长"}},
        std::pair{ChineseScript::kTraditional, std::vector<std::u16string>{u"个", u"個"}}}) {
    const ScriptSets sets = ParseUnihanSets(kUnihanReadings, kUnihanVariants, kUnihanMappings, script);
    BlendReport report;
    EXPECT_THAT(Words(BlendSources(lists, &sets, report)), ::testing::ElementsAreArray(kept));
    EXPECT_EQ(report.otherScript, 1u);
  }
}

// A word keeps the readings its lists give it often and its characters can have; a character a
// reading it seldom has is left out of; counts without readings are read by monophonic characters.
TEST(BlendSources, KeepsOneReadingUnlessAWordTrulyHasSeveral) {
  const ScriptSets sets =
      ParseUnihanSets(kUnihanReadings, kUnihanVariants, kUnihanMappings, ChineseScript::kSimplified);
  const std::vector<SourceList> lists = {
      {ParseReadingTable("长大\tzhang da\t100\n长大\tchang da\t5\n长\tzhang\t60\n长\tchang\t40\n"
                         "的\tde\t10000\n的\tdi\t1\n的\tdie\t500\n")},
      {ParseWordCounts("微信\t30\n长大\t50\n")}};
  BlendReport report;
  std::vector<std::pair<std::u16string, std::string>> readings;
  for (const ChineseSourceWord& word : BlendSources(lists, &sets, report)) {
    std::string letters;
    for (const std::string& syllable : word.syllables) letters += syllable;
    readings.emplace_back(word.word, letters);
  }
  EXPECT_THAT(readings, UnorderedElementsAre(std::pair{std::u16string(u"长大"), std::string("zhangda")},
                                             std::pair{std::u16string(u"长"), std::string("zhang")},
                                             std::pair{std::u16string(u"长"), std::string("chang")},
                                             std::pair{std::u16string(u"的"), std::string("de")},
                                             std::pair{std::u16string(u"微信"), std::string("weixin")}));
  EXPECT_EQ(report.minorReadings, 3u);
}

// A list's shares count by its weight in a word's mean; a longer word of 7,000 uses a billion is
// kept when lists of two origins hold it, not when two lists of one origin do.
TEST(BlendSources, WeighsListsAndKeepsLongerWordsTwoOriginsHold) {
  // 的 takes the rest of each list's million uses.
  const std::vector<SourceList> lists = {
      {ParseReadingTable("的\tde\t999986\n星期天\txing qi tian\t7\n洗手间\txi shou jian\t7\n"), 1.0, 0},
      {ParseReadingTable("的\tde\t999993\n星期天\txing qi tian\t7\n"), 0.5, 1},
      {ParseReadingTable("的\tde\t999993\n洗手间\txi shou jian\t7\n"), 1.0, 0}};
  BlendReport report;
  std::vector<std::pair<std::u16string, double>> weights;
  for (const ChineseSourceWord& word : BlendSources(lists, nullptr, report))
    weights.emplace_back(word.word, word.weight);
  ASSERT_EQ(weights.size(), 2u);
  EXPECT_EQ(weights[0].first, u"星期天");
  EXPECT_NEAR(weights[0].second, 7000, 1);
  EXPECT_EQ(weights[1].first, u"的");
  EXPECT_NEAR(weights[1].second, (0.999986e9 + 0.5 * 0.999993e9 + 0.999993e9) / 2.5, 1);
  EXPECT_EQ(report.uncommonWords, 1u);
}

// Below depth 1 a child table holds 84 children at most and a first group 128 words: the lightest
// continuations are left out, the lightest first-group words moved to the second group.
TEST(BuildChsModel, KeepsNodesWithinTheFormatsLimits) {
  // Everything gathers at the node reached by yi and then ding: a hundred three-character words
  // give it a hundred children, and two hundred words of two characters end there.
  std::vector<std::tuple<std::u16string, std::string, int>> rows = {{u"一", "yi", 9}, {u"丁", "ding", 9}};
  for (int i = 0; i < 100; ++i) {
    const auto c = static_cast<char16_t>(0x4E10 + i);
    // Tens and units of i make a hundred different syllables, aa to jj, so each word needs a child
    // of its own.
    const std::string syllable = {static_cast<char>('a' + i / 10), static_cast<char>('a' + i % 10)};
    rows.push_back({std::u16string(1, c), syllable, 5});
    rows.push_back({std::u16string{u'一', u'丁', c}, "yi ding " + syllable, 1000 - i});
  }
  for (int i = 0; i < 200; ++i) {
    const auto c = static_cast<char16_t>(0x5000 + i);
    rows.push_back({std::u16string(1, c), "ding", 5});
    // Weights fall with i, so the overflow is at the end: of 200 words the first 128 fit the first
    // group and 72 have to move.
    rows.push_back({std::u16string{u'一', c}, "yi ding", 3000 - i});
  }
  ChsModel model = ModelOf(Table(rows));
  std::vector<std::uint8_t> image = WriteChsImage(model);
  EXPECT_THAT(VerifyChsImage(image, model), IsEmpty());
  // 100 children against a limit of 84 leave out 16.
  EXPECT_EQ(model.counts.overNodeLimits, 100u - chs::kMaxDeepChildren);
  std::size_t firstGroup = 0;
  // A level of 3 or more marks the first group, so the words moved to the second are recognised by
  // their lower level.
  for (const ModelWord& word : model.words) firstGroup += word.word.size() == 2 && word.level >= 3;
  EXPECT_EQ(firstGroup, chs::kMaxFirstGroup);
}

TEST(VerifyChsImage, FindsAWordThatIsNotWhereTheSourcePutIt) {
  ChsModel model = ModelOf("中\tzhong\t9\n国\tguo\t8\n中国\tzhong guo\t7\n");
  std::vector<std::uint8_t> image = WriteChsImage(model);
  EXPECT_THAT(VerifyChsImage(image, model), IsEmpty());
  // The image still holds the word taken from the model here, so the verifier must notice a
  // surplus in the image too.
  model.words.pop_back();
  EXPECT_THAT(VerifyChsImage(image, model), ::testing::Not(IsEmpty()));
  // Twenty bytes cannot hold the tables. The one message expected also shows that nothing further
  // is reported once the layout does not fit.
  std::vector<std::uint8_t> cut(image.begin(), image.begin() + 20);
  EXPECT_THAT(VerifyChsImage(cut, model), ElementsAre("the header or the tables do not fit the file"));
}

TEST(DumpChsImage, ListsEveryWordWithItsReadingAndLevel) {
  std::vector<std::uint8_t> image = WriteChsImage(ModelOf("中\tzhong\t9\n国\tguo\t8\n中国\tzhong guo\t7\n"));
  // 国 comes before 中 although it is lighter and has the higher code: the listing follows the
  // syllables, guo before zhong, with the single characters ahead of the word. The last column is
  // the level, 7 for all three, not the source weight.
  EXPECT_EQ(DumpChsImage(image), "国\tguo\t7\n中\tzhong\t7\n中国\tzhong guo\t7\n");
}

}  // namespace
