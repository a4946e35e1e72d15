/*
 * Checks which copy of a repeated word survives and how the three comparators order their
 * arguments.
 */
#include "engine/core/candidate_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
std::u16string Words(const std::vector<Candidate>& list) {
  std::u16string words;
  for (const Candidate& c : list) words += std::u16string(c.word.View()) + u' ';
  return words;
}
}  // namespace

TEST(CandidateList, RemoveDuplicatesKeepsTheFirstOfEachWordInOrder) {
  // A comes with priorities 5, 7 and 1. The first stays although 7 is higher, and kind shows that
  // the other fields of that same entry stay with it.
  std::vector<Candidate> list{{u"A", 5}, {u"B", 4}, {u"A", 7}, {u"A", 1}, {u"C", 2}, {u"B", 0}};
  list[0].kind = 1;
  RemoveDuplicateCandidates(list);
  EXPECT_EQ(Words(list), u"A B C ");
  EXPECT_EQ(list[0].priority, 5);
  EXPECT_EQ(list[0].kind, 1);
  std::vector<Candidate> empty;
  RemoveDuplicateCandidates(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(CandidateList, OrderingsPutHigherPriorityAndShorterWordsFirst) {
  std::vector<Candidate> list{{u"ccc", 1}, {u"a", 3}, {u"bb", 7}};
  std::stable_sort(list.begin(), list.end(), CandidateByPriority);
  EXPECT_EQ(Words(list), u"bb a ccc ");
  // Lengths 2, 1, 3 become 1, 2, 3, against the priorities 7, 3, 1.
  std::stable_sort(list.begin(), list.end(), CandidateByLength);
  EXPECT_EQ(Words(list), u"a bb ccc ");

  // Past 36 units every word counts as equally long.
  const std::u16string long1(40, u'x'), long2(37, u'y');
  // 37 and 40 both count as 36, so neither is less than the other, while 1 against 36 still
  // orders.
  EXPECT_FALSE(CandidateByLength(Candidate(long2.c_str(), 0), Candidate(long1.c_str(), 0)));
  EXPECT_TRUE(CandidateByLength(Candidate(u"x", 0), Candidate(long1.c_str(), 0)));

  DictionaryHit low, high;
  low.rank = 1;
  high.rank = 9;
  EXPECT_TRUE(DictionaryHitByRank(high, low));
  EXPECT_FALSE(DictionaryHitByRank(low, high));
}
