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
  // Returns the path of the file, so a list can be written and assigned in one line. A test that
  // reuses a name from Inputs() relies on the new contents taking the place of the old.
  std::filesystem::path Write(const std::string& name, const std::string& contents) {
    WriteHostFile(name, contents);
    return Host(name);
  }

  // The lists disagree on purpose: the ranked words are in lower case without apostrophes, and the
  // spelling list supplies "Paris", "I" and "don't". Changing an entry here changes the
  // expectations of several tests below.
  LanguageInputs Inputs() {
    LanguageInputs inputs;
    inputs.ranked = Write("ranked.txt", "the\nit\nof\ncat\nparis\nwalk\ni\ndont\nx\nmay\n12th\n");
    inputs.counts = Write("counts.json", R"([{"word": "the", "count": 900}, {"word": "I", "count": 500},
                                             {"word": "cat", "count": 40}, {"word": "nonword", "count": 99}])");
    // "café" and "naïve" fit Latin-1, the coding used when no surface is given. The euro sign does
    // not, so the last word must be missing from the keys.
    inputs.spelling =
        Write("spelling.txt",
              "the\nof\nParis\nwalk\nwalked\nwalks\nwalking\nI\nI'm\ndon't\nit's\nit\nits\nMay\nmay\n"
              "dog's\ndog\ncat\ncaf\xC3\xA9\nna\xC3\xAFve\n\xE2\x82\xACuro\n");
    // Mode 1 has two rules, to show which one is taken, and mode 2 stands before mode 1, which is
    // the order the variants come out in.
    inputs.variantRules = Write("rules.txt", "# mode ending replacement\n2 . s\n1 . ed\n1 e ed\n3 . ing\n");
    // Punctuation ends a phrase: "cat, walked" must give no link, while "the cat" is still counted
    // in all three places.
    inputs.corpus = Write("corpus.txt", "The cat walks. The cat, walked! the cat walks\nI walk\n");
    // "a" stands in none of the lists, yet it is expected among the keys: a word named here needs
    // no other source.
    inputs.oneLetterWords = {"a", "I"};
    return inputs;
  }

  // Cyrillic as Windows-1251, and the Latin letter e as itself.
  std::filesystem::path CyrillicSurface() {
    SurfaceFile surface;
    // The 32 letters run in step in Unicode and in the coding. For ч, U+0447, i is 23, which gives
    // 0xE0 + 23 = 0xF7 for the small letter and 0xC0 + 23 = 0xD7 for the capital.
    for (char16_t i = 0; i < 32; ++i) {
      surface.description.charMap.push_back({static_cast<char16_t>(u'\u0430' + i),
                                             static_cast<char16_t>(0xE0 + i), 0,
                                             static_cast<char16_t>(u'\u0410' + i)});
      surface.description.charMap.push_back({static_cast<char16_t>(u'\u0410' + i),
                                             static_cast<char16_t>(0xC0 + i), 1,
                                             static_cast<char16_t>(u'\u0430' + i)});
    }
    // The Latin e is coded so that a word can mix scripts; without it "нe" would lie outside the
    // coding and never reach the mixed-script check.
    surface.description.charMap.push_back({u'e', u'e', 0, u'E'});
    surface.description.charMap.push_back({u'E', u'E', 1, u'e'});
    const std::vector<std::uint8_t> bytes = *SerializeSurfaceFile(surface);
    return Write("surface.data", std::string(bytes.begin(), bytes.end()));
  }

  // The reference points into the dictionary, which must outlive it. For a missing key the test is
  // marked as failed and an empty static word is returned, so the caller's next expectation still
  // has something valid to read.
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
  // Collected as they stand, so ElementsAre checks the sorting along with the contents.
  for (const SourceWord& word : dictionary.words) keys.push_back(word.key);
  // Contractions are keyed with their apostrophe too; "nonword", "x" and "12th" are no words.
  EXPECT_THAT(
      keys, ElementsAre("a", "caf\xE9", "cat", "dog", "don't", "dont", "i", "i'm", "im", "it", "it's", "its",
                        "may", "na\xEFve", "of", "paris", "the", "walk", "walked", "walking", "walks"));
  EXPECT_THAT(WordOf(dictionary, "paris").forms, ElementsAre("Paris"));
  EXPECT_THAT(WordOf(dictionary, "i").forms, ElementsAre("I"));
  EXPECT_THAT(WordOf(dictionary, "im").forms, ElementsAre("I'm"));
  EXPECT_THAT(WordOf(dictionary, "dont").forms, ElementsAre("don't"));
  // Both "its" and "it's" are words of this key, so the plain spelling is listed as a form too.
  EXPECT_THAT(WordOf(dictionary, "its").forms, ElementsAre("its", "it's"));
  // The list holds "May" and "may"; the plain word wins, and no form is needed.
  EXPECT_THAT(WordOf(dictionary, "may").forms, IsEmpty());
  EXPECT_THAT(WordOf(dictionary, "dog").forms, IsEmpty()) << "dog's is a possessive, not a form";
  EXPECT_THAT(WordOf(dictionary, "i'm").forms, ElementsAre("I'm"));
  EXPECT_THAT(WordOf(dictionary, "don't").forms, IsEmpty());
  EXPECT_EQ(WordOf(dictionary, "don't").level, WordOf(dictionary, "dont").level);
}

TEST_F(LanguageDictionaryTest, FrequentWordsGetHighLevelsAndUncountedOnesLevelZero) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  EXPECT_EQ(WordOf(dictionary, "the").level, 7);
  // "walk" has no count in the counts file; its place in the ranked list stands in for one.
  // "walked" is known to the spelling list alone and gets level 0.
  EXPECT_EQ(WordOf(dictionary, "walk").level, 7);
  EXPECT_EQ(WordOf(dictionary, "walked").level, 0);
  // Places count from 0, and the probes take one place from each level: 0 is still 7, while 999 is
  // already 6. With false as the second argument even the first place gives level 0.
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
  // The rules would make words such as "thes", "thed" and "theing", none of which is in the
  // vocabulary, so nothing is offered.
  EXPECT_THAT(WordOf(dictionary, "the").variants, IsEmpty());
}

TEST_F(LanguageDictionaryTest, NextWordLinksComeFromPhrasesOfKnownWords) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  // "the cat" three times, "cat walks" twice (the comma breaks the phrase), "the cat walks" twice:
  // a triple ranks a step above a pair seen as often.
  EXPECT_EQ(WordOf(dictionary, "the").continuations,
            (std::vector<TaggedString>{{4, "cat walks"}, {4, "cat"}}));
  // Seen twice this pair gets 3, the same as a pair seen once; "the cat", seen three times, gets
  // 4.
  EXPECT_EQ(WordOf(dictionary, "cat").continuations, (std::vector<TaggedString>{{3, "walks"}}));
  EXPECT_EQ(WordOf(dictionary, "i").continuations, (std::vector<TaggedString>{{3, "walk"}})) << "seen once";
  // Two links from "the", one from "cat" and one from "i".
  EXPECT_EQ(dictionary.nextWordLinks, 4u);
}

// Another text's counted links fill the places the corpus leaves, after its own links and at the
// lowest priority; links of words the language lacks, or with a word missing, are left out.
TEST_F(LanguageDictionaryTest, CountedLinksFillInAfterTheCorpusLinks) {
  LanguageInputs inputs = Inputs();
  inputs.ngrams = Write("ngrams.txt",
                        "90\tthe\tdog\n50\tthe\tcat\n40\tcat\tthe\tdog\n30\tthe\tzorb\n7\tthe\t\n"
                        "9\tof\tthe\n");
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  EXPECT_EQ(dictionary.ngramsRead, 4u);
  EXPECT_EQ(WordOf(dictionary, "the").continuations,
            (std::vector<TaggedString>{{4, "cat walks"}, {4, "cat"}, {3, "dog"}}));
  EXPECT_EQ(WordOf(dictionary, "cat").continuations,
            (std::vector<TaggedString>{{3, "the dog"}, {3, "walks"}}));
  EXPECT_EQ(WordOf(dictionary, "of").continuations, (std::vector<TaggedString>{{3, "the"}}));

  inputs.ngrams = Write("ngrams.txt", "many\tthe\tcat\n");
  try {
    MakeLanguageDictionary(inputs);
    ADD_FAILURE() << "built";
  } catch (const InputError& error) {
    EXPECT_THAT(error.what(), HasSubstr("not a counted link: many"));
  }
}

TEST_F(LanguageDictionaryTest, TheResultBuildsAnImageThatVerifies) {
  const LanguageDictionary dictionary = MakeLanguageDictionary(Inputs());
  std::vector<std::uint8_t> bytes = BuildImage(dictionary.words);
  EXPECT_THAT(VerifyImage(ImageView(bytes.data(), bytes.size()), dictionary.words), IsEmpty());
}

// A language whose surface codes its letters away from Latin-1: Cyrillic as Windows-1251, where
// the capitals 0xC0..0xDF hold letters that Latin-1 does not make capitals (0xD7 Ч, 0xDF Я).
TEST_F(LanguageDictionaryTest, ASurfaceCharacterMapCodesTheWords) {
  LanguageInputs inputs;
  inputs.surface = CyrillicSurface();
  inputs.ranked = Write("ranked.txt", "\xD1\x87\xD0\xB0\xD0\xB9\n\xD0\xAF\xD0\xBD\xD0\xB0\n");  // чай, Яна
  // A hunspell list: the count first, stems with affix flags; "café" lies beyond the coding.
  inputs.spelling = Write(
      "ru.dic", "3\n\xD0\xA7\xD0\xB0\xD0\xB9/AB\n\xD1\x8F\xD0\xBC\xD0\xB0/C\ncaf\xC3\xA9\n");  // Чай, яма
  inputs.spellingIsHunspell = true;
  // "чай" and "Чай" fall on one key, so both sentences count towards the same link.
  inputs.corpus = Write("corpus.txt",
                        "\xD1\x87\xD0\xB0\xD0\xB9 \xD1\x8F\xD0\xBC\xD0\xB0. "
                        "\xD0\xA7\xD0\xB0\xD0\xB9 \xD1\x8F\xD0\xBC\xD0\xB0!");  // чай яма. Чай яма!
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  std::vector<std::string> keys;
  for (const SourceWord& word : dictionary.words) keys.push_back(word.key);
  // Яна is no word of the spelling list.
  EXPECT_THAT(keys, ElementsAre("\xF7\xE0\xE9", "\xFF\xEC\xE0"));  // чай яма
  // The spelling list decides the casing: its capital Ч (0xD7) is the capital of ч (0xF7).
  EXPECT_THAT(WordOf(dictionary, "\xF7\xE0\xE9").forms, ElementsAre("\xD7\xE0\xE9"));
  // The link holds the next word in the coding of the surface: я, м and а are 0xFF, 0xEC and 0xE0.
  EXPECT_EQ(WordOf(dictionary, "\xF7\xE0\xE9").continuations,
            (std::vector<TaggedString>{{3, "\xFF\xEC\xE0"}}));
}

TEST_F(LanguageDictionaryTest, ALongSpellingListGivesItsShortestNewWords) {
  LanguageInputs inputs = Inputs();
  inputs.spelling = Write("spelling.txt", "walking\nwalked\nPARIS\ndog\ncat\nzebras\nox\n");
  // Five words here are new to the ranked list: "walking", "walked", "dog", "zebras" and "ox". The
  // two shortest, "ox" and "dog", are taken; "PARIS" and "cat" are ranked already and use up none
  // of the limit.
  inputs.spellingLimit = 2;
  inputs.forms = Write("forms.txt", "zebras\nyak\nemu\nwalks\n");  // an expansion, cut the same way
  // "yak" and "emu" are equally short, and the one that stands first in the file is taken.
  inputs.formsLimit = 1;
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  std::vector<std::string> keys;
  for (const SourceWord& word : dictionary.words) keys.push_back(word.key);
  // The ranked words the spelling list knows stay and take their spellings; "ox" is no word of one
  // letter but of two.
  EXPECT_THAT(keys, ElementsAre("a", "cat", "dog", "i", "ox", "paris", "yak"));
  EXPECT_THAT(WordOf(dictionary, "paris").forms, ElementsAre("PARIS"));
}

TEST_F(LanguageDictionaryTest, ElidedWordsGetTheirApostropheBack) {
  LanguageInputs inputs = Inputs();
  inputs.ranked = Write("ranked.txt", "l\ndell\nt\nn\n");
  // The apostrophe may stand at either end. These words are in neither the spelling list nor the
  // one-letter set, so being named here is what keeps them.
  inputs.elidedWords = {"l'", "dell'", "'t"};
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  EXPECT_THAT(WordOf(dictionary, "l").forms, ElementsAre("l'"));
  EXPECT_THAT(WordOf(dictionary, "dell").forms, ElementsAre("dell'"));
  EXPECT_THAT(WordOf(dictionary, "t").forms, ElementsAre("'t"));
  EXPECT_EQ(WordOf(dictionary, "l").level, 7);
  for (const SourceWord& word : dictionary.words) EXPECT_NE(word.key, "n") << "no elided word given";
}

// The lists split contractions at the apostrophe: the counts of "don" and "t" are those of
// "don't", as far as the corpus writes "don't" rather than "don".
TEST_F(LanguageDictionaryTest, SplitContractionsTakeTheirStemsCount) {
  Vocabulary vocabulary({});
  vocabulary.AddRanked({"ll", "ve"});
  vocabulary.AddSpellings(
      {"you", "you're", "you'll", "you've", "don", "don't", "re", "dell", "anno", "dell'anno"});
  // "don" shows the arithmetic: it has 300 and is written once alone against twice as "don't", so
  // "dont" gets 300 * 2 / 3 = 200 and "don" keeps 100. "you" is written 7 times alone, 2 in
  // "you're" and 1 in "you'll", so its 1000 splits into 700, 200 and 100.
  vocabulary.AddCounts(
      {{"you", 1000}, {"re", 300}, {"don", 300}, {"ll", 200}, {"ve", 50}, {"dell", 80}, {"anno", 90}});
  // Taken after the counts and before the joining, as the value that must not change.
  const double veCounted = vocabulary.Words().at("ve").score;
  const std::map<std::string, int> written = {{"you", 7},   {"you're", 2}, {"you'll", 1},   {"don", 1},
                                              {"don't", 2}, {"re", 1},     {"dell'anno", 5}};
  // Spellings missing from the map count as never written. The three joined are "don't", "you're"
  // and "you'll"; "you've" is never written and so is not joined.
  EXPECT_EQ(vocabulary.JoinSplitForms([&](const std::string& spelling) {
    const auto found = written.find(spelling);
    return found == written.end() ? 0 : found->second;
  }),
            3u);
  const auto score = [&](const std::string& key) { return vocabulary.Words().at(key).score; };
  EXPECT_DOUBLE_EQ(score("dont"), 200);
  EXPECT_DOUBLE_EQ(score("don"), 100);
  EXPECT_DOUBLE_EQ(score("youre"), 200);
  EXPECT_DOUBLE_EQ(score("youll"), 100);
  EXPECT_DOUBLE_EQ(score("you"), 700);
  EXPECT_DOUBLE_EQ(score("re"), 100) << "written alone once against twice in you're";
  EXPECT_DOUBLE_EQ(score("ve"), veCounted) << "the corpus writes neither ve nor you've";
  // An elision joins two words, each counted as itself.
  EXPECT_DOUBLE_EQ(score("dell"), 80);
  EXPECT_DOUBLE_EQ(score("anno"), 90);
  EXPECT_DOUBLE_EQ(score("dellanno"), 0);
  EXPECT_EQ(vocabulary.DropUnspelled(), 2u) << "ll and ve are no words";
  EXPECT_FALSE(vocabulary.Contains("ll"));
}

TEST_F(LanguageDictionaryTest, AWordOfTwoScriptsStopsTheBuildUnlessNoSpellingListKnowsIt) {
  LanguageInputs inputs;
  inputs.surface = CyrillicSurface();
  // The literal is split because "e" is a hexadecimal digit and would otherwise be read as part of
  // the escape before it.
  inputs.ranked = Write("ranked.txt",
                        "\xD0\xBD"
                        "e\n\xD1\x87\xD0\xB0\xD0\xB9\n");  // нe (a Latin e), чай
  inputs.spelling = Write("spelling.txt", "\xD1\x87\xD0\xB0\xD0\xB9\n");
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  // With "чай" alone in the spelling list, the mixed word is dropped before the script check and
  // the build goes through.
  EXPECT_EQ(dictionary.words.size(), 1u);
  EXPECT_EQ(dictionary.unspelledDropped, 1u);
  inputs.spelling = Write("spelling.txt",
                          "\xD1\x87\xD0\xB0\xD0\xB9\n\xD0\xBD"
                          "e\n");
  try {
    MakeLanguageDictionary(inputs);
    ADD_FAILURE() << "built";
  } catch (const InputError& error) {
    // The message shows the key in the coding with bytes beyond ASCII escaped: н is 13 letters
    // after а, so 0xE0 + 13 = 0xED, followed by the plain Latin e.
    EXPECT_THAT(error.what(), HasSubstr("1 words of mixed scripts, such as \\xEDe"));
  }
}

// A ranked word whose every spelling is written in capitals is a code the ranked list lowered
// ("co" for "CO"): a user typing small letters meant a word.
TEST_F(LanguageDictionaryTest, OffensiveWordsAbbreviationsAndCodesTakeTheLowestLevel) {
  LanguageInputs inputs = Inputs();
  inputs.ranked = Write("ranked.txt", "the\ncat\nth\nco\npm\nus\nusa\ni\n");
  inputs.spelling = Write("spelling.txt", "the\ncat\nTh\nCO\nPM\np.m.\nus\nUS\nUSA\nI\n");
  inputs.offensive = Write("offensive.txt", "cat\n");
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  EXPECT_EQ(dictionary.offensiveLowered, 1u);
  EXPECT_EQ(WordOf(dictionary, "the").level, 7);
  EXPECT_EQ(WordOf(dictionary, "cat").level, 0) << "kept, but offered last";
  EXPECT_EQ(WordOf(dictionary, "th").level, 0) << "Th abbreviates";
  EXPECT_EQ(WordOf(dictionary, "co").level, 0) << "CO is a code";
  EXPECT_EQ(WordOf(dictionary, "pm").level, 0) << "PM is a code";
  EXPECT_EQ(WordOf(dictionary, "usa").level, 0) << "USA is a code";
  EXPECT_EQ(WordOf(dictionary, "us").level, 7) << "us is also written small";
  EXPECT_EQ(WordOf(dictionary, "i").level, 7) << "a one-letter word stands as given";
}

// The ranked list keeps elisions whole ("c'est"); no spelling list holds them. The key without
// the apostrophe offers each elision whose elided part the language has and whose rest is a word;
// the rest keeps its own count.
TEST_F(LanguageDictionaryTest, RankedElisionsOfTheLanguageBecomeWords) {
  LanguageInputs inputs;
  inputs.ranked = Write("ranked.txt", "de\nc'est\nest\nqu'il\nil\nx'est\nl'zorb\nsil\nC'est\ns'il\n");
  inputs.spelling = Write("spelling.txt", "de\nest\nil\nsil\n");
  inputs.corpus = Write("corpus.txt", "s'il vous plait. c'est il est. qu'il est\n");
  inputs.elidedWords = {"c'", "qu'", "s'", "l'"};
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  EXPECT_EQ(dictionary.elisionsAdded, 3u);
  EXPECT_THAT(WordOf(dictionary, "cest").forms, ElementsAre("c'est")) << "written small";
  EXPECT_THAT(WordOf(dictionary, "quil").forms, ElementsAre("qu'il"));
  EXPECT_THAT(WordOf(dictionary, "sil").forms, ElementsAre("s'il", "sil"))
      << "as often as the corpus writes it";
  EXPECT_EQ(WordOf(dictionary, "c'est").level, WordOf(dictionary, "cest").level) << "keyed as written too";
  EXPECT_EQ(WordOf(dictionary, "il").level, 7) << "no share given to the elision";
  for (const SourceWord& word : dictionary.words) {
    EXPECT_NE(word.key, "xest") << "x' is no elided word of the language";
    EXPECT_NE(word.key, "lzorb") << "zorb is no word of the language";
  }
}

// A word the ranked list leaves out still counts as often as the corpus writes it.
TEST_F(LanguageDictionaryTest, TheCorpusCountsWordsTheRankedListLeavesOut) {
  LanguageInputs inputs;
  inputs.ranked = Write("ranked.txt", "il\nest\nun\nchat\n");
  inputs.spelling = Write("spelling.txt", "il\nest\nun\nchat\ntr\xC3\xA8s\nrare\nsolo\n");
  inputs.corpus =
      Write("corpus.txt", "il est tr\xC3\xA8s chat. tr\xC3\xA8s un il est solo. il est un chat\n");
  const LanguageDictionary dictionary = MakeLanguageDictionary(inputs);
  EXPECT_EQ(dictionary.corpusCounted, 1u);
  EXPECT_EQ(WordOf(dictionary, "tr\xE8s").level, 7);
  EXPECT_EQ(WordOf(dictionary, "solo").level, 0) << "written once";
  EXPECT_EQ(WordOf(dictionary, "rare").level, 0) << "never written";
}

TEST_F(LanguageDictionaryTest, AMissingInputStopsTheBuildNamingIt) {
  LanguageInputs inputs = Inputs();
  // This name is never written to the folder, so opening it must fail.
  inputs.corpus = Host("absent.txt");
  try {
    MakeLanguageDictionary(inputs);
    ADD_FAILURE() << "built";
  } catch (const InputError& error) {
    EXPECT_THAT(error.what(), HasSubstr("absent.txt: cannot be read"));
  }
}

}  // namespace
