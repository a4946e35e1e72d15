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
