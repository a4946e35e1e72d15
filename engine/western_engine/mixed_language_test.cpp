// Mixed-language input: the other Western surfaces' candidates join the list, recoded for this
// surface, and words are known when another surface knows them.

#include <gtest/gtest.h>

#include "engine/western_engine/western_engine_fixture.h"

namespace {

using engine_test::EngineFixture;
using search_test::Render;
using search_test::Type;

// The letters typed as themselves: each key is the character it stands for.
std::vector<KeyInput> Characters(std::string_view letters) {
  std::vector<KeyInput> keys;
  for (const char c : letters) keys.emplace_back(static_cast<unsigned char>(c), 0);
  return keys;
}

class MixedLanguageTest : public EngineFixture {
 protected:
  std::string Query(std::string_view surface, const std::vector<KeyInput>& keys, bool mixedLanguage) {
    std::u16string reading;
    const std::vector<Candidate>* list = Engine(surface).GetCandidates(
        keys, {}, false, false, kKeyboardFullQwerty, search_test::kQwerty.Table(), {}, nullptr, false,
        mixedLanguage, 0, &reading);
    return Render(*list);
  }
};

TEST_F(MixedLanguageTest, OtherLanguagesWordsArriveTwoLevelsLower) {
  AddSurface("english", engine_test::LatinSurface("English"), "kat\t6\n");
  AddSurface("german", engine_test::LatinSurface("German"), "kat\t2\nkatze\t5\nkatzen\t1\n");
  Engine("german");
  const std::vector<KeyInput> keys = Type(search_test::kQwerty, "kat");
  // kat (3 units, priority 2) stays behind; katzen's priority 1 becomes 0.
  EXPECT_EQ(Query("english", keys, true), "kat:6 katze:3 katzen:0");
  EXPECT_EQ(Query("english", keys, false), "kat:6");
}

TEST_F(MixedLanguageTest, AWordSeveralLanguagesShareIsOfferedOnce) {
  AddSurface("english", engine_test::LatinSurface("English"), "kat\t6\nkatze\t2\n");
  AddSurface("dutch", engine_test::LatinSurface("Dutch"), "katten\t4\nkatze\t7\n");
  AddSurface("german", engine_test::LatinSurface("German"), "katze\t5\nkatten\t6\n");
  Engine("dutch");
  Engine("german");
  EXPECT_EQ(Query("english", Type(search_test::kQwerty, "kat"), true), "kat:6 katze:5 katten:4");
}

TEST_F(MixedLanguageTest, OnlySurfacesThatLoadedAreAsked) {
  AddSurface("english", engine_test::LatinSurface("English"), "kat\t6\n");
  AddSurface("german", engine_test::LatinSurface("German"), "katze\t5\n");
  Provider("german");  // listed, never loaded
  EXPECT_EQ(Query("english", Type(search_test::kQwerty, "kat"), true), "kat:6");
  EXPECT_EQ(registry_.Providers().size(), 2u);
  EXPECT_FALSE(static_cast<SurfaceFolderProvider&>(Provider("german")).IsLoaded());
}

TEST_F(MixedLanguageTest, BorrowedWordsAreRecodedOrDropped) {
  // English codes é as 0xE9, Russian as 0x82; 0xE9 is Russian й.
  AddSurface("english", engine_test::LatinSurface("English"), "caf\xE9\t6\ncafe\t5\ncafes\t5\n");
  // кот and котам, Cyrillic letters English cannot show.
  AddSurface("russian", engine_test::RussianSurface(), "\xEA\xEE\xF2\t5\n\xEA\xEE\xF2\xE0\xEC\t5\n");
  Engine("english");
  EXPECT_EQ(Query("russian", Characters("caf"), true), "caf\x82:4 cafe:3 cafes:3");
  EXPECT_EQ(Query("english", Characters("\xEA\xEE\xF2"), true), "");
}

TEST_F(MixedLanguageTest, AWordIsKnownWhenAnotherSurfaceKnowsIt) {
  AddSurface("english", engine_test::LatinSurface("English"), "caf\xE9\t6\n");
  AddSurface("russian", engine_test::RussianSurface(), "\xEA\xEE\xF2\t5\n");
  Engine("english");
  LanguageEngine& russian = Engine("russian");
  EXPECT_TRUE(russian.IsKnownWord(u"\u00EA\u00EE\u00F2", 0, false));  // кот in Russian coding
  EXPECT_FALSE(russian.IsKnownWord(u"caf\u0082", 0, false));
  EXPECT_TRUE(russian.IsKnownWord(u"caf\u0082", 0, true));
  EXPECT_FALSE(Engine("english").IsKnownWord(u"\u00EA\u00EE\u00F2", 0, true));
}

TEST_F(MixedLanguageTest, RussianUserWordsKeepTheirLettersAcrossARestart) {
  AddSurface("russian", engine_test::RussianSurface(), "\xEA\xEE\xF2\t5\n");
  // Кошка in Russian coding, as the keyboard encodes it before adding.
  const std::u16string coded = u"\u00CA\u00EE\u00F8\u00EA\u00E0";
  EXPECT_EQ(Engine("russian").AddUserWord(coded.c_str(), 0, 4, u""), 1);
  const std::string file = ReadHostFile("Surfaces/russian/user_dic.txt");
  EXPECT_EQ(file, std::string("\xFF\xFE\x1A\x04\x3E\x04\x48\x04\x3A\x04\x30\x04 \0"
                              "4\0\n\0",
                              18));
  LanguageEngine& restarted = Restart("russian");
  // The word menu asks with the word lower-cased and encoded.
  EXPECT_TRUE(restarted.IsUserWord(Candidate(u"\u00EA\u00EE\u00F8\u00EA\u00E0", 0)));
  const std::vector<Candidate>* list =
      restarted.GetCandidates(Characters("\xEA\xEE\xF8"), {}, false, false, kKeyboardFullQwerty,
                              search_test::kQwerty.Table(), {}, nullptr, false, false, 0, nullptr);
  EXPECT_EQ(Render(*list), "\xCA\xEE\xF8\xEA\xE0:4");
}

}  // namespace
