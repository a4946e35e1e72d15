// What the engine learns and keeps: levels of dictionary words, the user's own words, variants,
// and the answers for words it does not know, also after the engine is made again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/western_engine/western_engine_fixture.h"

namespace {

using engine_test::EngineFixture;
using search_test::Render;
using search_test::Type;

// rare at 0 and the at 7 are the two ends of the level range. The v9 form of walk lies beyond the
// three forms that have a getter of their own.
constexpr char kDictionary[] =
    "rare\t0\n"
    "the\t7\n"
    "walk\t5\tv1:walked\tv2:walks\tv3:walking\tv9:walker\n"
    "word\t4\n";
constexpr char kList[] = "Surfaces/english/user_dic.txt";

class WesternWordsTest : public EngineFixture {
 protected:
  void SetUp() override { AddSurface("english", engine_test::LatinSurface("English"), kDictionary); }
  LanguageEngine& English() { return Engine("english"); }
  std::string Search(std::string_view typed) {
    return Render(*English().GetCandidates(Type(search_test::kQwerty, typed), {}, false, false,
                                           kKeyboardFullQwerty, search_test::kQwerty.Table(), {}, nullptr,
                                           false, false, 0, nullptr));
  }
  // The list replaced by a folder of its name: nothing can be written to it any more.
  void MakeListUnwritable() {
    // The file has to go first, as a folder cannot be created where a file of that name stands.
    std::filesystem::remove(Host(kList));
    std::filesystem::create_directories(Host(kList));
  }
  // Copies the text before handing the buffer back to the engine that made it. A null result
  // becomes "(null)" and is passed to FreeBuffer as well.
  std::string Variant(char16_t* text) {
    const std::string variant = text ? NarrowText(text) : "(null)";
    English().FreeBuffer(text);
    return variant;
  }
};

TEST_F(WesternWordsTest, EveryOperationAnswersForAnAbsentWord) {
  LanguageEngine& engine = English();
  const std::u16string tooLong(36, u'a');
  for (const std::u16string& word : {std::u16string(u"absent"), tooLong}) {
    SCOPED_TRACE(NarrowText(word));
    // 255 means that there is no such word; it cannot be taken for a level, as those run from 0 to
    // 7.
    EXPECT_EQ(engine.GetWordPriority(word.c_str(), 0), 255);
    EXPECT_FALSE(engine.IsKnownWord(word.c_str(), 0, true));
    EXPECT_FALSE(engine.IsUserWord(Candidate(word.c_str(), 4)));
    EXPECT_FALSE(engine.DeleteUserWord(Candidate(word.c_str(), 4)));
    EXPECT_FALSE(engine.SetWordPriority(Candidate(word.c_str(), 4), 5));
    EXPECT_EQ(engine.GetWordVariant1(word.c_str(), 0), nullptr);
    EXPECT_EQ(engine.GetWordVariant2(word.c_str(), 0), nullptr);
    EXPECT_EQ(engine.GetWordVariant3(word.c_str(), 0), nullptr);
    std::vector<Candidate> completions;
    EXPECT_FALSE(engine.GetCompletions(word.c_str(), &completions));
    EXPECT_FALSE(engine.HasWordVariants(word.c_str()));
  }
  EXPECT_EQ(engine.GetWordPriority(nullptr, 0), 255);
  // Still only the UTF-16 little-endian byte order mark: none of the refused changes left an entry
  // in the list.
  EXPECT_EQ(ReadHostFile(kList), "\xFF\xFE");
  engine.FreeBuffer(nullptr);
}

TEST_F(WesternWordsTest, KnownWordsAreFoundWhateverTheirCase) {
  LanguageEngine& engine = English();
  EXPECT_TRUE(engine.IsKnownWord(u"The", 0, false));
  EXPECT_TRUE(engine.IsKnownWord(u"x", 0, false));  // a single letter counts as known
  EXPECT_TRUE(engine.IsKnownWord(u"", 0, false));
  EXPECT_TRUE(engine.IsKnownWord(nullptr, 0, false));
  EXPECT_EQ(engine.GetWordPriority(u"the", 0), 7);
}

TEST_F(WesternWordsTest, VariantsAndCompletions) {
  LanguageEngine& engine = English();
  EXPECT_EQ(Variant(engine.GetWordVariant1(u"walk", 0)), "walked");
  EXPECT_EQ(Variant(engine.GetWordVariant2(u"walk", 0)), "walks");
  EXPECT_EQ(Variant(engine.GetWordVariant3(u"walk", 0)), "walking");
  EXPECT_EQ(Variant(engine.GetWordVariant1(u"word", 0)), "(null)");
  EXPECT_EQ(Variant(engine.GetWordVariant1(u"w", 0)), "(null)");
  EXPECT_TRUE(engine.HasWordVariants(u"walk"));
  EXPECT_FALSE(engine.HasWordVariants(u"word"));
  std::vector<Candidate> completions;
  EXPECT_TRUE(engine.GetCompletions(u"walk", &completions));
  // The linked forms come in the order of the entry, walker included, each with priority 0.
  EXPECT_EQ(Render(completions), "walked:0 walks:0 walking:0 walker:0");
}

TEST_F(WesternWordsTest, LearningRaisesALevelThatSurvivesARestart) {
  // One space on either side of the word is ignored. The three commits take rare from 0 to 1, then
  // to 3, where it stays. The engine is made again after each, so the level read is the one that
  // was saved.
  const std::vector<std::pair<const char16_t*, int>> steps = {{u" rare", 1}, {u"rare ", 3}, {u"rare", 3}};
  for (const auto& [word, level] : steps) {
    English().LearnWord(word, 0, u"");
    EXPECT_EQ(Restart("english").GetWordPriority(u"rare", 0), level);
  }
  // An absent or null word is passed over, and the levels of other words stay as they were.
  English().LearnWord(u"absent", 0, u"");
  English().LearnWord(nullptr, 0, u"");
  EXPECT_EQ(English().GetWordPriority(u"the", 0), 7);
}

TEST_F(WesternWordsTest, UserWordsSurviveARestart) {
  EXPECT_EQ(English().AddUserWord(u" Skarlund", 0, 4, u""), 1);
  EXPECT_EQ(English().AddUserWord(u"gloop", 0, 4, u""), 1);
  LanguageEngine& engine = Restart("english");
  EXPECT_TRUE(engine.IsUserWord(Candidate(u"skarlund", 4)));
  EXPECT_EQ(engine.GetWordPriority(u"skarlund", 0), 4);
  // Small letters find the word, while the candidate still shows the capital it was added with.
  EXPECT_EQ(Search("skar"), "Skarlund:4");

  EXPECT_TRUE(engine.SetWordPriority(Candidate(u"gloop", 6), 6));
  // The word alone picks the entry: the candidate says 5 while the stored level is 4.
  EXPECT_TRUE(engine.DeleteUserWord(Candidate(u"skarlund", 5)));
  // This word comes from the dictionary and not from the user's list, and its new level must
  // outlast the restart too.
  EXPECT_TRUE(engine.SetWordPriority(Candidate(u"word", 2), 2));
  LanguageEngine& again = Restart("english");
  EXPECT_FALSE(again.IsUserWord(Candidate(u"skarlund", 4)));
  EXPECT_EQ(again.GetWordPriority(u"gloop", 0), 6);
  EXPECT_EQ(again.GetWordPriority(u"word", 0), 2);
  EXPECT_EQ(Search("skar"), "");
}

TEST_F(WesternWordsTest, AddingAWordAgainKeepsItsNewLevelAfterARestart) {
  ASSERT_EQ(English().AddUserWord(u"gloop", 0, 4, u""), 1);
  // The second add succeeds as well and replaces level 4, so the list read after the restart must
  // yield 6.
  ASSERT_EQ(English().AddUserWord(u"gloop", 0, 6, u""), 1);
  EXPECT_EQ(Restart("english").GetWordPriority(u"gloop", 0), 6);
}

TEST_F(WesternWordsTest, WordsTheListCannotHoldAreRefused) {
  LanguageEngine& engine = English();
  const std::u16string tooLong(36, u'a');
  // Only one space is taken off as a commit's, so " both " becomes "both " and still holds white
  // space. The last word starts with a unit just above the 8-bit range.
  for (const char16_t* word : {u"new york", u"tab\tword", u" both ", tooLong.c_str(), u"\u0100bc"}) {
    EXPECT_EQ(engine.AddUserWord(word, 0, 4, u""), 0);
  }
  // Null, or nothing but a commit space, leaves no word to add. That counts as success, and the
  // list keeps only its byte order mark.
  EXPECT_EQ(engine.AddUserWord(nullptr, 0, 4, u""), 1);
  EXPECT_EQ(engine.AddUserWord(u" ", 0, 4, u""), 1);
  EXPECT_EQ(ReadHostFile(kList), "\xFF\xFE");
  EXPECT_FALSE(engine.IsUserWord(Candidate(u"new york", 4)));
}

TEST_F(WesternWordsTest, ChangesThatCouldNotBeSavedReportFailure) {
  LanguageEngine& engine = English();
  // Added while the list can still be written, so the later change and removal fail at saving and
  // not for want of the word.
  ASSERT_EQ(engine.AddUserWord(u"gloop", 0, 4, u""), 1);
  MakeListUnwritable();
  EXPECT_EQ(engine.AddUserWord(u"blorp", 0, 4, u""), 0);
  EXPECT_FALSE(engine.SetWordPriority(Candidate(u"gloop", 6), 6));
  EXPECT_FALSE(engine.DeleteUserWord(Candidate(u"gloop", 4)));
  // The image is its own file and still takes its changes.
  EXPECT_TRUE(engine.SetWordPriority(Candidate(u"word", 6), 6));
  EXPECT_TRUE(engine.SetWordPriority(Candidate(u"", 6), 6));
}

}  // namespace
