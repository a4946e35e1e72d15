/*
 * Checks that a candidate starts with the right fields, copies completely, can be emptied twice
 * and is ranked down by the level table.
 */
#include "engine/api/candidate.h"

#include <gtest/gtest.h>

TEST(Candidate, WesternConstructorCopiesTheWordIntoTheReading) {
  const Candidate c(u"hello", 4);
  EXPECT_EQ(c.word.View(), u"hello");
  EXPECT_EQ(c.reading, u"hello");
  EXPECT_EQ(c.priority, 4);
  EXPECT_EQ(c.demoted, 0);
  EXPECT_EQ(c.kind, 0);
  EXPECT_EQ(c.tag, 0u);
}

TEST(Candidate, CopiesCarryEveryField) {
  Candidate c(CompactString(u"北京"), u"beijing", 6, 1, 2);
  c.reserved = 9;
  c.tag = 0xDEADBEEF;
  Candidate copy(c);
  Candidate assigned;
  assigned = c;
  // The copy constructor and the assignment are separate paths, so both results are held against
  // the source.
  for (const Candidate* other : {&copy, &assigned}) {
    EXPECT_EQ(other->word, c.word);
    EXPECT_EQ(other->reading, u"beijing");
    EXPECT_EQ(other->priority, 6);
    EXPECT_EQ(other->demoted, 1);
    EXPECT_EQ(other->kind, 2);
    EXPECT_EQ(other->reserved, 9);
    EXPECT_EQ(other->tag, 0xDEADBEEFu);
  }
}

TEST(Candidate, ReleaseEmptiesBothStringsAndCanBeRepeated) {
  Candidate c(u"keyboard", 3);
  c.Release();
  EXPECT_TRUE(c.word.IsEmpty());
  EXPECT_TRUE(c.reading.empty());
  c.Release();
  EXPECT_TRUE(c.word.IsEmpty());
}

TEST(Candidate, DemoteLowersTheMiddleLevelsAndCapsTheTopOnesAtFive) {
  // Indexed by the old priority: 3 becomes 2, while 6 and 7 both land on 5.
  const int expected[8] = {0, 1, 2, 2, 3, 4, 5, 5};
  for (int priority = 0; priority < 8; ++priority) {
    Candidate c(u"w", static_cast<std::uint8_t>(priority));
    c.Demote();
    EXPECT_EQ(c.priority, expected[priority]) << priority;
    EXPECT_EQ(c.demoted, 1);
  }
  // A value above 7 is outside both ranges of Demote and keeps its priority.
  Candidate high(u"w", 200);
  high.Demote();
  EXPECT_EQ(high.priority, 200);
}
