#include "engine/chinese_engine/chinese_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/chinese/built_chinese_image.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese_engine/fixture_images.h"
#include "engine/western_engine/western_engine_fixture.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/lock_holder_process.h"
#include "platform/text/utf16.h"

namespace {

using search_test::FakeRecentWords;
using search_test::kPhonePad;
using search_test::kQwerty;
using search_test::Type;
using ::testing::ElementsAre;

// A Chinese surface folder and an English one beside it, in a registry of the test's own.
class ChineseEngineTest : public engine_test::EngineFixture {
 protected:
  void SetUp() override {
    AddSurface("english", engine_test::LatinSurface("English"), "i\t5\nin\t6\nis\t6\nzoo\t5\n");
    WriteChinese("chinese", SimplifiedFixtureImage());
  }
  void TearDown() override { SearchState() = {}; }

  void WriteChinese(const std::string& folder, const std::string& image) {
    device_.WriteHostFile("Surfaces/" + folder + "/chs.img", image);
  }
  std::unique_ptr<ChineseEngine> Make(const std::string& folder = "chinese") {
    return std::make_unique<ChineseEngine>(Folder(folder), [this](const std::u16string& english) {
      return dynamic_cast<WesternEngine*>(registry_.FindEngine(english));
    });
  }
  struct Query {
    std::vector<std::u16string> words;
    std::u16string reading;
  };
  static Query Ask(ChineseEngine& engine, const search_test::Layout& layout, std::string_view typed,
                   bool composing = false, bool mixed = false, RecentWords* recent = nullptr) {
    Query query;
    const std::vector<Candidate>* list =
        engine.GetCandidates(Type(layout, typed), {}, false, false, layout.keyboardType, layout.Table(),
                             layout.Table(), recent, composing, mixed, 0, &query.reading);
    for (const Candidate& candidate : *list) query.words.emplace_back(candidate.word.View());
    return query;
  }
};

TEST_F(ChineseEngineTest, TypedPinyinGivesRankedWordsAndTheReadingOfTheKeys) {
  const auto engine = Make();
  const Query full = Ask(*engine, kQwerty, "zhongguo");
  EXPECT_THAT(full.words, ElementsAre(u"中国", u"中"));
  EXPECT_EQ(full.reading, u"ZhongGuo");
  const Query partial = Ask(*engine, kQwerty, "zhongx");
  EXPECT_THAT(partial.words, ::testing::Contains(u"中心"));
  // The first word's reading already takes every key.
  EXPECT_EQ(partial.reading, u"ZhongX");
  const Query none = Ask(*engine, kQwerty, "qq");
  EXPECT_THAT(none.words, ::testing::IsEmpty());
  EXPECT_EQ(none.reading, u"");
}

// 哪 reads na and nei: the one key n completes both, and 哪里 is stored under both; each list
// offers a word once.
TEST_F(ChineseEngineTest, AWordReachedUnderTwoReadingsIsOfferedOnce) {
  const auto engine = Make();
  const Query query = Ask(*engine, kQwerty, "n");
  EXPECT_EQ(std::count(query.words.begin(), query.words.end(), u"哪"), 1);
  FakeRecentWords recent({u"哪"});
  const std::vector<Candidate>* associated = engine->GetAssociatedCandidates({}, false, &recent);
  EXPECT_EQ(std::count_if(associated->begin(), associated->end(),
                          [](const Candidate& candidate) { return candidate.word.View() == u"里"; }),
            1);
}

TEST_F(ChineseEngineTest, ThePhonePadKeyOfDefOffersTheCommonestCharacterFirst) {
  const auto engine = Make();
  const std::vector<Candidate>* list =
      engine->GetCandidates(Type(kPhonePad, "d"), {}, false, false, kPhonePad.keyboardType, kPhonePad.Table(),
                            kPhonePad.Table(), nullptr, false, false, 0, nullptr);
  ASSERT_FALSE(list->empty());
  EXPECT_EQ(list->front().word.View(), u"的");
  EXPECT_EQ(list->front().reading, u"D");
  EXPECT_EQ(list->front().priority, 7);
}

TEST_F(ChineseEngineTest, MixedInputOffersEnglishWordsAmongTheChinese) {
  const auto engine = Make();
  EXPECT_THAT(Ask(*engine, kQwerty, "i", false, true).words, ::testing::IsEmpty());  // no English surface yet
  Engine("english");
  EXPECT_THAT(Ask(*engine, kQwerty, "i", false, true).words, ::testing::Contains(u"i"));
  EXPECT_THAT(Ask(*engine, kQwerty, "i", false, false).words, ::testing::Not(::testing::Contains(u"i")));
  EXPECT_THAT(Ask(*engine, kQwerty, "zoo", false, true).words, ::testing::Contains(u"zoo"));
}

TEST_F(ChineseEngineTest, AfterACommittedCharacterItsContinuationsComeFirst) {
  const auto engine = Make();
  FakeRecentWords recent({u"中"});
  const Query query = Ask(*engine, kQwerty, "g", true, false, &recent);
  ASSERT_FALSE(query.words.empty());
  EXPECT_EQ(query.words.front(), u"国");
  const std::vector<Candidate>* associated = engine->GetAssociatedCandidates({}, false, &recent);
  std::vector<std::u16string> words;
  for (const Candidate& candidate : *associated) words.emplace_back(candidate.word.View());
  EXPECT_THAT(words, ::testing::IsSupersetOf({u"国", u"心", u"华"}));
}

TEST_F(ChineseEngineTest, UserWordsAreAddedFoundAndDeleted) {
  const auto engine = Make();
  EXPECT_EQ(engine->GetWordPriority(u"国心", 0), 0);
  EXPECT_FALSE(engine->IsKnownWord(u"国心", 0, false));
  EXPECT_EQ(engine->AddUserWord(u"国心", 0, 0, u"guoxin"), 1);
  EXPECT_TRUE(engine->IsKnownWord(u"国心", 0, false));
  const Candidate word(u"国心", u"", 0, 0, 0);
  EXPECT_TRUE(engine->IsUserWord(word));
  EXPECT_THAT(Ask(*engine, kQwerty, "guoxin").words, ::testing::Contains(u"国心"));
  EXPECT_TRUE(engine->DeleteUserWord(word));
  EXPECT_FALSE(engine->IsUserWord(word));
  EXPECT_FALSE(engine->DeleteUserWord(word));
  // The lock is free again for the next writer.
  EXPECT_EQ(engine->AddUserWord(u"国心", 0, 0, u"guoxin"), 1);
  // Nothing stored is not reported as stored.
  EXPECT_EQ(engine->AddUserWord(u"国\u3400", 0, 0, u"guo"), 0);
}

TEST_F(ChineseEngineTest, AsciiWordsGoToTheEnglishEngineWhenItDoesNotKnowThem) {
  const auto engine = Make();
  LanguageEngine& english = Engine("english");
  EXPECT_EQ(engine->AddUserWord(u"Beijing", 0, 0, u"Beijing"), 1);
  EXPECT_TRUE(english.IsKnownWord(u"Beijing", 0, false));
  EXPECT_FALSE(engine->IsUserWord(Candidate(u"Beijing", u"", 0, 0, 0)));
}

// Words added while another process keeps the lock are written when the lock is free again, at
// the latest as the engine closes.
TEST_F(ChineseEngineTest, WordsWaitingForTheLockAreWrittenWhenTheEngineCloses) {
  auto engine = Make();
  {
    LockHolderProcess holder(u"_skarlund_chs_dic_usr_mutex");
    ASSERT_TRUE(holder.Held());
    EXPECT_EQ(engine->AddUserWord(u"国心", 0, 0, u"guoxin"), 0);
  }
  engine.reset();
  EXPECT_TRUE(Make()->IsUserWord(Candidate(u"国心", u"", 0, 0, 0)));
}

// A word longer than the dictionaries hold is refused whole: neither its first letters nor its
// first characters become a user word the user never wrote.
TEST_F(ChineseEngineTest, AWordPastTheLongestIsRefusedWhole) {
  RecordingHostServices host;
  const auto engine = Make();
  LanguageEngine& english = Engine("english");
  const std::u16string letters(40, u'q');
  const std::u16string characters(36, u'国');
  EXPECT_EQ(engine->AddUserWord(letters.c_str(), 0, 0, letters), 0);
  EXPECT_EQ(engine->AddUserWord(characters.c_str(), 0, 0, u""), 0);
  EXPECT_FALSE(english.IsKnownWord(letters.substr(0, 35).c_str(), 0, false));
  EXPECT_FALSE(engine->IsUserWord(Candidate(characters.substr(0, 35).c_str(), u"", 0, 0, 0)));
  EXPECT_EQ(host.DebugOutput().size(), 2u);
  const std::u16string longest(35, u'国');
  EXPECT_EQ(engine->AddUserWord(longest.c_str(), 0, 0, u""), 1);
  EXPECT_TRUE(engine->IsUserWord(Candidate(longest.c_str(), u"", 0, 0, 0)));
}

// Each engine searches with its own tables, whichever engine was made last.
TEST_F(ChineseEngineTest, TwoChineseEnginesEachUseTheirOwnTables) {
  WriteChinese("cht", TraditionalFixtureImage());
  const auto simplified = Make("chinese");
  const auto traditional = Make("cht");
  EXPECT_THAT(Ask(*simplified, kQwerty, "zhongguo").words, ElementsAre(u"中国", u"中"));
  EXPECT_THAT(Ask(*traditional, kQwerty, "zhongguo").words, ElementsAre(u"中國", u"中"));
  EXPECT_THAT(Ask(*simplified, kQwerty, "zhongxin").words, ::testing::Contains(u"中心"));
}

TEST_F(ChineseEngineTest, WholeSentencesOnlyWithTheirOption) {
  const auto engine = Make();
  EXPECT_THAT(Ask(*engine, kQwerty, "zhongguorenxin").words,
              ::testing::Not(::testing::Contains(u"中国人心")));
  engine->SetOptions(16);
  const Query query = Ask(*engine, kQwerty, "zhongguorenxin");
  ASSERT_FALSE(query.words.empty());
  EXPECT_EQ(query.words.front(), u"中国人心");
}

TEST_F(ChineseEngineTest, AFolderWithoutAUsableImageHasNoEngine) {
  EXPECT_THROW(Make("cht"), std::runtime_error);
}

// The image the build makes for the "chinese" folder, copied into the test's device root.
TEST_F(ChineseEngineTest, TheRealImageAnswersACandidateQuery) {
  const std::optional<std::string> image = BuiltChineseImage();
  ASSERT_TRUE(image.has_value()) << "every build makes the chinese chs.img";
  device_.WriteHostFile("Surfaces/chinese/chs.img", *image);
  const auto engine = Make();
  const Query query = Ask(*engine, kQwerty, "zhongguo");
  ASSERT_FALSE(query.words.empty());
  EXPECT_EQ(query.words.front(), u"中国");
  EXPECT_EQ(query.reading, u"ZhongGuo");
  EXPECT_THAT(Ask(*engine, kQwerty, "zg").words, ::testing::Contains(u"中国"));
  EXPECT_THAT(Ask(*engine, kQwerty, "nihao").words.front(), u"你好");
}

// Each Full QWERTY key with its neighbours in the row, as mistyping correction makes the table
// of a Chinese surface: the key's own letter, then the one left of it, then the one right of it.
// The space control parts the bottom row between v and b.
search_test::Layout CorrectedQwerty() {
  search_test::Layout layout = kQwerty;
  const std::vector<std::string>& own = kQwerty.letters;
  for (const auto& [first, last] : {std::pair{0, 9}, {10, 19}, {20, 23}, {24, 27}}) {
    for (int key = first; key <= last; ++key) {
      std::string& letters = layout.letters[static_cast<std::size_t>(key)];
      if (key > first) letters += own[static_cast<std::size_t>(key - 1)];
      if (key < last) letters += own[static_cast<std::size_t>(key + 1)];
    }
  }
  return layout;
}

// What was typed exactly comes before what a neighbour key reaches, in the words and the
// sentence, whether the neighbours' words are commoner or not.
TEST_F(ChineseEngineTest, TheRealImageRanksTheKeysAsTypedBeforeTheirNeighbours) {
  const std::optional<std::string> image = BuiltChineseImage();
  ASSERT_TRUE(image.has_value()) << "every build makes the chinese chs.img";
  device_.WriteHostFile("Surfaces/chinese/chs.img", *image);
  const auto engine = Make();
  const search_test::Layout corrected = CorrectedQwerty();
  ASSERT_EQ(corrected.letters[25], "nbm");
  // The first candidate for the keys of the letters, each key standing for the layout's letters.
  const auto first = [&](std::string_view typed, const search_test::Layout& layout) {
    const std::vector<Candidate>* list =
        engine->GetCandidates(Type(kQwerty, typed), {}, false, false, kQwerty.keyboardType, layout.Table(),
                              layout.Table(), nullptr, false, false, 0, nullptr);
    return list->empty() ? std::u16string() : std::u16string(list->front().word.View());
  };
  const struct {
    const char* typed;
    const char16_t* first;
  } cases[] = {{"nihao", u"你好"},  {"women", u"我们"},   {"haode", u"好的"},
               {"xiexie", u"谢谢"}, {"zaijian", u"再见"}, {"shenme", u"什么"}};
  for (const bool sentences : {false, true}) {
    engine->SetOptions(sentences ? 16 : 0);
    for (const auto& c : cases) {
      EXPECT_EQ(first(c.typed, kQwerty), c.first) << c.typed << " as typed";
      EXPECT_EQ(first(c.typed, corrected), c.first) << c.typed << " with neighbours";
    }
  }
  // The letters as typed make the sentence, though the neighbours make a commoner one (不好世界).
  engine->SetOptions(16);
  EXPECT_EQ(first("nihaoshijie", corrected), u"你好世界");
  // Letters that spell no whole word as typed still find the one a neighbour makes, after what
  // the letters as typed spell.
  engine->SetOptions(0);
  const std::vector<Candidate>* slipped =
      engine->GetCandidates(Type(kQwerty, "nihap"), {}, false, false, kQwerty.keyboardType, corrected.Table(),
                            corrected.Table(), nullptr, false, false, 0, nullptr);
  ASSERT_FALSE(slipped->empty());
  EXPECT_EQ(slipped->front().word.View(), u"你");
  EXPECT_TRUE(std::any_of(slipped->begin(), slipped->end(),
                          [](const Candidate& c) { return c.word.View() == u"你好"; }));
}

}  // namespace

namespace {

// After a commit the bar offers what follows the word in the dictionary.
TEST_F(ChineseEngineTest, TheRealImageOffersNextWordsAfterACommittedWord) {
  const std::optional<std::string> image = BuiltChineseImage();
  if (!image) GTEST_SKIP() << "the chinese chs.img is not built";
  device_.WriteHostFile("Surfaces/chinese/chs.img", *image);
  const auto engine = Make();
  for (const char16_t* word : {u"我们", u"我", u"中国", u"今天", u"谢谢"}) {
    FakeRecentWords recent({word});
    const std::vector<Candidate>* next = engine->GetAssociatedCandidates({}, false, &recent);
    EXPECT_FALSE(next->empty()) << Utf16ToUtf8(word);
  }
}

}  // namespace
