// The recent words as the real Western engine reads them for its next-word predictions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/western_engine/western_engine_fixture.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/words/recent_words_queue.h"

using ::testing::NiceMock;
using ::testing::Return;

namespace {

class RecentWordsEngineTest : public engine_test::EngineFixture {
 protected:
  void SetUp() override {
    // "the" predicts "dog" and "cat"; "\x01 sat" predicts "sat" two words after "cat", whatever
    // word lies between.
    AddSurface("english", engine_test::LatinSurface("English"),
               "the\t7\tn5:cat\tn6:dog\ncat\t4\tn4:\\x01 sat\ndog\t4\nsat\t4\nbig\t4\n");
    ON_CALL(host_, ActiveEngine()).WillByDefault(Return(&Engine("english")));
  }

  std::string Predictions() {
    return search_test::Render(*Engine("english").GetAssociatedCandidates({}, false, &queue_));
  }

  NiceMock<MockKeyboardHost> host_;
  RecentWordsQueue queue_{&host_};
};

TEST_F(RecentWordsEngineTest, TheEnginePredictsFromTheWordsTheQueueHolds) {
  EXPECT_EQ(Predictions(), "");
  queue_.Add(Candidate(u"the", 4));
  EXPECT_EQ(Predictions(), "dog:6+ cat:5+");
  queue_.Add(Candidate(u"cat", 4));
  queue_.Add(Candidate(u"big", 4));
  EXPECT_EQ(Predictions(), "sat:4+");
  queue_.Clear();
  EXPECT_EQ(Predictions(), "");
}

}  // namespace
