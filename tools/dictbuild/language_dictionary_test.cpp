#include "tools/dictbuild/language_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/device_root_test.h"
#include "tools/dictbuild/image_builder.h"
#include "tools/dictbuild/image_verifier.h"
#include "tools/dictbuild/vocabulary.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The word lists live in a temporary folder of each test's own.
class LanguageDictionaryTest : public DeviceRootTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& contents) {
    WriteHostFile(name, contents);
    return Host(name);
  }

  LanguageInputs Inputs() {
    LanguageInputs inputs;
    inputs.ranked = Write("ranked.txt", "the\nit\nof\ncat\nparis\nwalk\ni\ndont\nx\nmay\n12th\n");
    inputs.counts = Write("counts.json", R"([{"word": "the", "count": 900}, {"word": "I", "count": 500},
                                             {"word": "cat", "count": 40}, {"word": "nonword", "count": 99}])");
    inputs.spelling = Write("spelling.txt",
                            "Paris\nwalk\nwalked\nwalks\nwalking\nI\nI'm\ndon't\nit's\nit\nits\nMay\nmay\n"
                            "dog's\ndog\ncat\ncaf\xC3\xA9\nna\xC3\xAFve\n\xE2\x82\xACuro\n");
    inputs.variantRules = Write("rules.txt", "# mode ending replacement\n2 . s\n1 . ed\n1 e ed\n3 . ing\n");
    inputs.corpus = Write("corpus.txt", "The cat walks. The cat, walked! the cat walks\nI walk\n");
    inputs.oneLetterWords = {"a", "I"};
    return inputs;
  }

  static const SourceWord& WordOf(const LanguageDictionary& dictionary, std::string_view key) {
    for (const SourceWord& word : dictionary.words) {
      if (word.key == key) return word;
    }
    static const SourceWord none;
    ADD_FAILURE() << "no word " << key;
    return none;
  }
};

TEST_F(LanguageDictionaryTest, GathersKeysWithTheirSpellings) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  std::vector<std::string> keys;
  for (const SourceWord& word : dictionary.words) keys.push_back(word.key);
  EXPECT_THAT(keys, ElementsAre("a", "caf\xE9", "cat", "dog", "dont", "i", "im", "it", "its", "may",
                                "na\xEFve", "of", "paris", "the", "walk", "walked", "walking", "walks"));
  EXPECT_THAT(WordOf(dictionary, "paris").forms, ElementsAre("Paris"));
  EXPECT_THAT(WordOf(dictionary, "i").forms, ElementsAre("I"));
  EXPECT_THAT(WordOf(dictionary, "im").forms, ElementsAre("I'm"));
  EXPECT_THAT(WordOf(dictionary, "dont").forms, ElementsAre("don't"));
  EXPECT_THAT(WordOf(dictionary, "its").forms, ElementsAre("its", "it's"));
  EXPECT_THAT(WordOf(dictionary, "may").forms, IsEmpty());
  EXPECT_THAT(WordOf(dictionary, "dog").forms, IsEmpty()) << "dog's is a possessive, not a form";
}

TEST_F(LanguageDictionaryTest, FrequentWordsGetHighLevelsAndUncountedOnesLevelZero) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  EXPECT_EQ(WordOf(dictionary, "the").level, 7);
  EXPECT_EQ(WordOf(dictionary, "walk").level, 7);
  EXPECT_EQ(WordOf(dictionary, "walked").level, 0);
  EXPECT_EQ(LevelOfPlace(0, true), 7);
  EXPECT_EQ(LevelOfPlace(999, true), 6);
  EXPECT_EQ(LevelOfPlace(2999, true), 5);
  EXPECT_EQ(LevelOfPlace(11999, true), 4);
  EXPECT_EQ(LevelOfPlace(50000, true), 3);
  EXPECT_EQ(LevelOfPlace(0, false), 0);
}

TEST_F(LanguageDictionaryTest, VariantsAreKnownWordsByTheFirstRuleOfEachMode) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  EXPECT_EQ(WordOf(dictionary, "walk").variants,
            (std::vector<TaggedString>{{2, "walks"}, {1, "walked"}, {3, "walking"}}));
  EXPECT_THAT(WordOf(dictionary, "the").variants, IsEmpty());
}

TEST_F(LanguageDictionaryTest, NextWordLinksComeFromPhrasesOfKnownWords) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  // "the cat" three times, "cat walks" twice (the comma breaks the phrase), "the cat walks" twice.
  EXPECT_EQ(WordOf(dictionary, "the").continuations,
            (std::vector<TaggedString>{{3, "cat walks"}, {4, "cat"}}));
  EXPECT_EQ(WordOf(dictionary, "cat").continuations, (std::vector<TaggedString>{{3, "walks"}}));
  EXPECT_THAT(WordOf(dictionary, "i").continuations, IsEmpty()) << "seen once";
  EXPECT_EQ(dictionary.nextWordLinks, 3u);
}

TEST_F(LanguageDictionaryTest, TheResultBuildsAnImageThatVerifies) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  std::vector<std::uint8_t> bytes = BuildImage(dictionary.words);
  EXPECT_THAT(VerifyImage(ImageView(bytes.data(), bytes.size()), dictionary.words), IsEmpty());
}

// A language whose surface codes its letters away from Latin-1: Cyrillic as Windows-1251, where
// the capitals 0xC0..0xDF hold letters that Latin-1 does not make capitals (0xD7 Ч, 0xDF Я).
TEST_F(LanguageDictionaryTest, ASurfaceCharacterMapCodesTheWords) {
  SurfaceFile surface;
  for (char16_t i = 0; i < 32; ++i) {
    surface.description.charMap.push_back({static_cast<char16_t>(u'\u0430' + i),
                                           static_cast<char16_t>(0xE0 + i), 0,
                                           static_cast<char16_t>(u'\u0410' + i)});
    surface.description.charMap.push_back({static_cast<char16_t>(u'\u0410' + i),
                                           static_cast<char16_t>(0xC0 + i), 1,
                                           static_cast<char16_t>(u'\u0430' + i)});
  }
  const std::vector<std::uint8_t> bytes = *SerializeSurfaceFile(surface);
  LanguageInputs inputs;
  inputs.surface = Write("surface.data", std::string(bytes.begin(), bytes.end()));
  inputs.ranked = Write("ranked.txt", "\xD1\x87\xD0\xB0\xD0\xB9\n\xD0\xAF\xD0\xBD\xD0\xB0\n");  // чай, Яна
  // A hunspell list: the count first, stems with affix flags; "café" lies beyond the coding.
  inputs.spelling = Write(
      "ru.dic", "3\n\xD0\xA7\xD0\xB0\xD0\xB9/AB\n\xD1\x8F\xD0\xBC\xD0\xB0/C\ncaf\xC3\xA9\n");  // Чай, яма
  inputs.spellingIsHunspell = true;
  inputs.corpus = Write("corpus.txt",
                        "\xD1\x87\xD0\xB0\xD0\xB9 \xD1\x8F\xD0\xBC\xD0\xB0. "
                        "\xD0\xA7\xD0\xB0\xD0\xB9 \xD1\x8F\xD0\xBC\xD0\xB0!");  // чай яма. Чай яма!
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  std::vector<std::string> keys;
  for (const SourceWord& word : dictionary.words) keys.push_back(word.key);
  EXPECT_THAT(keys, ElementsAre("\xF7\xE0\xE9", "\xFF\xEC\xE0", "\xFF\xED\xE0"));  // чай яма яна
  // The spelling list decides the casing: its capital Ч (0xD7) is the capital of ч (0xF7).
  EXPECT_THAT(WordOf(dictionary, "\xF7\xE0\xE9").forms, ElementsAre("\xD7\xE0\xE9"));
  EXPECT_THAT(WordOf(dictionary, "\xFF\xED\xE0").forms, ElementsAre("\xDF\xED\xE0"));
  EXPECT_EQ(WordOf(dictionary, "\xF7\xE0\xE9").continuations,
            (std::vector<TaggedString>{{3, "\xFF\xEC\xE0"}}));
}

TEST_F(LanguageDictionaryTest, ALongSpellingListGivesItsShortestNewWords) {
  LanguageInputs inputs = Inputs();
  inputs.spelling = Write("spelling.txt", "walking\nwalked\nPARIS\ndog\ncat\nzebras\nox\n");
  inputs.spellingLimit = 2;
  inputs.forms = Write("forms.txt", "zebras\nyak\nemu\nwalks\n");  // an expansion, cut the same way
  inputs.formsLimit = 1;
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  std::vector<std::string> keys;
  for (const SourceWord& word : dictionary.words) keys.push_back(word.key);
  // The ranked words stay and take their spellings; "ox" is no word of one letter but of two.
  EXPECT_THAT(keys, ElementsAre("a", "cat", "dog", "dont", "i", "it", "may", "of", "ox", "paris", "the",
                                "walk", "yak"));
  EXPECT_THAT(WordOf(dictionary, "paris").forms, ElementsAre("PARIS"));
}

TEST_F(LanguageDictionaryTest, ElidedWordsGetTheirApostropheBack) {
  LanguageInputs inputs = Inputs();
  inputs.ranked = Write("ranked.txt", "l\ndell\nt\nn\n");
  inputs.elidedWords = {"l'", "dell'", "'t"};
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  EXPECT_THAT(WordOf(dictionary, "l").forms, ElementsAre("l'"));
  EXPECT_THAT(WordOf(dictionary, "dell").forms, ElementsAre("dell'"));
  EXPECT_THAT(WordOf(dictionary, "t").forms, ElementsAre("'t"));
  EXPECT_EQ(WordOf(dictionary, "l").level, 7);
  for (const SourceWord& word : dictionary.words) EXPECT_NE(word.key, "n") << "no elided word given";
}

TEST_F(LanguageDictionaryTest, AMissingInputStopsTheBuildNamingIt) {
  LanguageInputs inputs = Inputs();
  inputs.corpus = Host("absent.txt");
  try {
    MakeLanguageDictionary(inputs);
    ADD_FAILURE() << "built";
  } catch (const InputError& error) {
    EXPECT_THAT(error.what(), HasSubstr("absent.txt: cannot be read"));
  }
}

}  // namespace
