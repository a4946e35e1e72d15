/*
 * Exercises the word helpers against the fake engine, whose coding visibly changes accented
 * letters and which records priority calls. The decoding tests encode display words first, then
 * expect DecodeCandidates to bring them back with the requested capitals. The width test is the
 * exception: it uses a real device context and the configured layout unit instead of an engine.
 */
#include "ime/core/words/word_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "ime/core/config/config_store.h"
#include "ime/core/words/fake_language_engine.h"
#include "platform/graphics/test_canvas.h"
#include "platform/graphics/text.h"
#include "platform/testing/temp_device_root.h"

namespace {

std::vector<std::u16string> Words(const std::vector<Candidate>& candidates) {
  std::vector<std::u16string> words;
  for (const Candidate& candidate : candidates) words.emplace_back(candidate.word.View());
  return words;
}

// Candidates as a Western search delivers them: lower case, in the dictionary's coding.
std::vector<Candidate> EncodedCandidates(FakeLanguageEngine& engine, std::vector<std::u16string> words) {
  std::vector<Candidate> candidates;
  for (std::u16string& word : words) {
    // The words were taken by value, so they can be encoded in place without touching the caller's
    // strings.
    engine.EncodeString(word.data());
    candidates.emplace_back(word.c_str(), 4);
  }
  return candidates;
}

}  // namespace

TEST(WordUtilities, CapitalPositionsFindTheCapitalsOfTheFirst35Units) {
  FakeLanguageEngine engine;
  // The 9 already in the list shows that results are added behind existing entries and the list is
  // not cleared.
  std::vector<int> positions{9};
  CapitalPositions(positions, u"McDonald", engine);
  EXPECT_EQ(positions, (std::vector<int>{9, 0, 2}));  // appended

  std::vector<int> allCapitals;
  CapitalPositions(allCapitals, u"ÉTÉ", engine);
  EXPECT_EQ(allCapitals, (std::vector<int>{0, 1, 2}));

  std::vector<int> long_;
  // 40 capitals exceed the limit of 35 units, so the last index reported is 34.
  CapitalPositions(long_, std::u16string(40, u'A').c_str(), engine);
  EXPECT_EQ(long_.size(), 35u);
  EXPECT_EQ(long_.back(), 34);

  std::vector<int> none;
  CapitalPositions(none, nullptr, engine);
  CapitalPositions(none, u"lower", engine);
  EXPECT_TRUE(none.empty());
}

TEST(WordUtilities, ApplyCapitalsRaisesTheWholeWordOrTheGivenLettersInsideIt) {
  FakeLanguageEngine engine;
  // The case mapping works unit by unit and leaves ß as it is, so the word keeps its length.
  std::u16string whole = u"straße";
  ApplyCapitals({}, whole.data(), true, engine);
  EXPECT_EQ(whole, u"STRAßE");

  std::u16string some = u"mcdonald";
  ApplyCapitals({0, 2, 8, 40, -1}, some.data(), false, engine);
  EXPECT_EQ(some, u"McDonald");  // 8 is the terminator, 40 and -1 lie outside

  std::u16string beyondTheLimit(40, u'a');
  // Index 34 is the last one inside the limit. 35 and 39 are real letters of this 40-unit word but
  // lie beyond it, so they stay small.
  ApplyCapitals({34, 35, 39}, beyondTheLimit.data(), false, engine);
  EXPECT_EQ(beyondTheLimit, std::u16string(34, u'a') + u'A' + std::u16string(5, u'a'));

  ApplyCapitals({0}, nullptr, true, engine);  // nothing to do, nothing touched
}

TEST(WordUtilities, DecodeCandidatesGivesDisplayWordsWithTheTypedCapitals) {
  FakeLanguageEngine engine;
  struct Case {
    std::vector<int> positions;
    bool whole;
    std::vector<std::u16string> expected;
  };
  // The same positions apply to each candidate, whatever its length: {1, 3} gives "cAfÉ" and
  // "üBeR" but leaves the one-letter "à" alone. In the last case the whole flag overrides the
  // positions.
  const Case cases[] = {
      {{}, false, {u"café", u"über", u"à"}},  {{}, true, {u"CAFÉ", u"ÜBER", u"À"}},
      {{0}, false, {u"Café", u"Über", u"À"}}, {{1, 3}, false, {u"cAfÉ", u"üBeR", u"à"}},
      {{1}, true, {u"CAFÉ", u"ÜBER", u"À"}},
  };
  for (const Case& c : cases) {
    std::vector<Candidate> candidates = EncodedCandidates(engine, {u"café", u"über", u"à"});
    // Were the coded word equal to the display word, the first case would pass even if nothing got
    // decoded.
    ASSERT_NE(Words(candidates)[0], u"café");  // the fake coding changes the word
    DecodeCandidates(c.positions, candidates, c.whole, engine);
    EXPECT_EQ(Words(candidates), c.expected);
  }
  std::vector<Candidate> candidates = EncodedCandidates(engine, {u"café", u"über"});
  DecodeCandidates(candidates, true, engine);
  EXPECT_EQ(Words(candidates), (std::vector<std::u16string>{u"CAFÉ", u"ÜBER"}));
}

TEST(WordUtilities, MarkWordPriorityPicksTheLevelByLanguageLengthAndDirection) {
  struct Case {
    std::u16string word;
    bool western;
    bool high;
    int level;
  };
  // "word" and "words" sit on either side of the four-unit limit. 你好 is short too, yet gets 6
  // because its engine is not Western, and a low mark gives 2 regardless of length or language.
  const Case cases[] = {
      {u"word", true, true, 5},   {u"words", true, true, 6}, {u"word", true, false, 2},
      {u"words", true, false, 2}, {u"你好", false, true, 6}, {u"你好", false, false, 2},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the recorded calls apart, so exactly one change is expected
    // below.
    FakeLanguageEngine engine(c.western);
    MarkWordPriority(c.word, &engine, c.high);
    ASSERT_EQ(engine.priorityChanges.size(), 1u);
    EXPECT_EQ(engine.priorityChanges[0], std::make_pair(c.word, c.level));
  }
  // There is no engine to record anything here; the call only has to return without using the null
  // pointer.
  MarkWordPriority(u"word", nullptr, true);
}

TEST(WordUtilities, PaddedTextWidthAddsFourLayoutUnitsToTheTextExtent) {
  TempDeviceRoot root("padded-width");
  TestCanvas canvas(8, 8);
  SIZE extent{};
  // The expected width comes from a different text call than the one PaddedTextWidth uses.
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), u"Wort", 4, &extent));
  // A zero extent would make the text case no different from the empty one.
  ASSERT_GT(extent.cx, 0);
  const int padding = 4 * ConfigStore::Instance()->Unit();
  EXPECT_EQ(padding, 8);  // the default screen is 480 pixels across: 2 pixels a unit
  EXPECT_EQ(PaddedTextWidth(u"Wort", canvas.dc()), extent.cx + padding);
  // An empty text has no width of its own, so only the padding remains.
  EXPECT_EQ(PaddedTextWidth(u"", canvas.dc()), padding);
}
