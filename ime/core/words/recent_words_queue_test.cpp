/*
 * Drives the queue through a mock host whose active engine is the fake one, so encoded words can
 * be told from typed ones. Words go in through Add and are read back through Last, At or
 * ContextWords, which walks the queue as an engine would. Buffers are prefilled with marker
 * characters where a test must show what was or was not written.
 */
#include "ime/core/words/recent_words_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/api/word_limits.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/words/fake_language_engine.h"

using ::testing::NiceMock;
using ::testing::Return;

namespace {

class RecentWordsQueueTest : public ::testing::Test {
 protected:
  RecentWordsQueueTest() { ON_CALL(host, ActiveEngine()).WillByDefault(Return(&engine)); }

  void Add(const char16_t* word) { queue.Add(Candidate(word, 4)); }

  // The context words as the Western next-word search takes them: at most four, oldest first, a
  // word that At cannot deliver taken as empty.
  static std::vector<std::u16string> ContextWords(RecentWords* recent) {
    std::vector<std::u16string> words;
    const int count = std::min(recent->Count(), RecentWords::kCapacity);
    // At counts back from the newest word, so going from count - 1 down to 0 yields the oldest
    // first.
    for (int i = count - 1; i >= 0; --i) {
      char16_t buffer[kWordBufferUnits] = {};
      words.emplace_back(recent->At(buffer, i) == 1 ? buffer : u"");
    }
    return words;
  }

  // Declared before the host and the queue, so it is destroyed after both.
  FakeLanguageEngine engine;
  NiceMock<MockKeyboardHost> host;
  RecentWordsQueue queue{&host};
};

TEST_F(RecentWordsQueueTest, KeepsTheLastFourWordsNewestFirst) {
  // The fifth word pushes out "one", which leaves "two" as the oldest, at index 3.
  for (const char16_t* word : {u"one", u"two", u"three", u"four", u"five"}) Add(word);
  RecentWords* recent = &queue;
  EXPECT_EQ(recent->Count(), 4);
  EXPECT_EQ(ContextWords(recent), (std::vector<std::u16string>{u"two", u"three", u"four", u"five"}));
  char16_t last[kWordBufferUnits];
  ASSERT_EQ(recent->Last(last), 1);
  EXPECT_EQ(std::u16string(last), u"five");
  char16_t oldest[kWordBufferUnits];
  ASSERT_EQ(recent->At(oldest, 3), 1);
  EXPECT_EQ(std::u16string(oldest), u"two");
}

TEST_F(RecentWordsQueueTest, AnswersZeroForAnyIndexOutsideItsWords) {
  Add(u"one");
  Add(u"two");
  // Two words are held, so 2 is the first index past the end; the extremes check that the range
  // test comes before any index arithmetic.
  for (int index : {2, 3, 4, 5, -1, -4, INT_MAX, INT_MIN}) {
    char16_t buffer[kWordBufferUnits] = {u'x'};
    EXPECT_EQ(queue.At(buffer, index), 0) << index;
    EXPECT_EQ(buffer[0], u'x') << index;  // nothing written
  }
  queue.Clear();
  char16_t buffer[kWordBufferUnits];
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.Last(buffer), 0);
  EXPECT_EQ(queue.At(buffer, 0), 0);
}

TEST_F(RecentWordsQueueTest, StoresTheWordInTheDictionaryCodingOnce) {
  Add(u"café");
  char16_t buffer[kWordBufferUnits];
  ASSERT_EQ(queue.Last(buffer), 1);
  // é is 0xE9 and the fake coding subtracts 0x60, which gives 0x89.
  EXPECT_EQ(std::u16string(buffer), u"caf\u0089");
  EXPECT_EQ(ContextWords(&queue), std::vector<std::u16string>{u"caf\u0089"});
}

TEST_F(RecentWordsQueueTest, CutsALongWordAndFillsTheWholeBufferButNoMore) {
  queue.Add(Candidate(std::u16string(40, u'w').c_str(), 4));
  // The four extra units are a guard zone: they must still hold the marker after Last has filled
  // its kWordBufferUnits.
  char16_t buffer[kWordBufferUnits + 4];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  ASSERT_EQ(queue.Last(buffer), 1);
  EXPECT_EQ(std::u16string_view(buffer, kMaxWordUnits), std::u16string(kMaxWordUnits, u'w'));
  EXPECT_EQ(buffer[kMaxWordUnits], u'\0');
  EXPECT_EQ(std::u16string_view(buffer + kWordBufferUnits, 4), u"####");

  // A shorter word is followed by zeros up to the end of the buffer.
  Add(u"ab");
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  ASSERT_EQ(queue.Last(buffer), 1);
  EXPECT_EQ(std::u16string_view(buffer, kWordBufferUnits),
            u"ab" + std::u16string(kWordBufferUnits - 2, u'\0'));
  EXPECT_EQ(buffer[kWordBufferUnits], u'#');
}

TEST_F(RecentWordsQueueTest, StoresNothingWithoutAnEngineOrAWord) {
  // Only the first Add meets a missing engine. The later ones get a real one, so they are refused
  // for their empty text alone.
  EXPECT_CALL(host, ActiveEngine()).WillOnce(Return(nullptr)).WillRepeatedly(Return(&engine));
  Add(u"lost");
  Add(u"");
  // Three units that begin with a terminator count as an empty word, because the text ends at the
  // first zero.
  queue.Add(Candidate(CompactString(u"\0ab", 3), u"", 0, 0, 0));
  EXPECT_EQ(queue.Count(), 0);
  RecentWordsQueue withoutHost(nullptr);
  withoutHost.Add(Candidate(u"word", 4));
  EXPECT_EQ(withoutHost.Count(), 0);
}

}  // namespace
