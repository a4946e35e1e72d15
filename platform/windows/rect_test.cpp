/*
 * Checks the rectangle helpers on plain values: overlap and union, the edges that count as inside,
 * moving and growing, and null arguments. No window or clock is involved.
 */
#include "platform/windows/rect.h"

#include <gtest/gtest.h>

#include "platform/windows/test_windows.h"

TEST(Rect, IntersectionAndUnion) {
  struct Case {
    RECT a, b, intersection;
    BOOL overlaps;
    RECT unionRect;
  };
  // In the last case the overlap takes the larger left and top, -5 and -2, and the smaller right
  // and bottom, -4 and 0.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, FALSE, {0, 0, 20, 10}},  // edges touch only
      {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, FALSE, {0, 0, 10, 10}},     // empty adds nothing
      {{-5, -5, 0, 0}, {-10, -2, -4, 4}, {-5, -2, -4, 0}, TRUE, {-10, -5, 0, 4}},
  };
  for (const Case& c : cases) {
    // Starts as ones, so a function that left the result untouched would fail the all-zero cases.
    RECT result{1, 1, 1, 1};
    EXPECT_EQ(IntersectRect(&result, &c.a, &c.b), c.overlaps) << c.a << c.b;
    EXPECT_EQ(result, c.intersection) << c.a << c.b;
    EXPECT_TRUE(UnionRect(&result, &c.a, &c.b));
    EXPECT_EQ(result, c.unionRect) << c.a << c.b;
  }
  // No width, though it is 5 high: one missing dimension is enough to be empty.
  const RECT empty{4, 4, 4, 9};
  RECT result{1, 1, 1, 1};
  EXPECT_FALSE(UnionRect(&result, &empty, &empty));
  EXPECT_TRUE(IsRectEmpty(&result));
  EXPECT_FALSE(IntersectRect(nullptr, &empty, &empty));
}

TEST(Rect, PointsOnTheRightAndBottomEdgesAreOutside) {
  const RECT key{10, 20, 58, 56};
  EXPECT_TRUE(PtInRect(&key, {10, 20}));
  // The last pixel inside is one less than the right and bottom edges, 58 and 56.
  EXPECT_TRUE(PtInRect(&key, {57, 55}));
  EXPECT_FALSE(PtInRect(&key, {58, 30}));
  EXPECT_FALSE(PtInRect(&key, {20, 56}));
  EXPECT_FALSE(PtInRect(nullptr, {20, 30}));
}

TEST(Rect, MovingAndGrowing) {
  RECT rect{};
  SetRect(&rect, 0, 0, 44, 50);
  OffsetRect(&rect, -22, -25);
  EXPECT_EQ(rect, (RECT{-22, -25, 22, 25}));
  // Each side moves out by one, so the width grows by two, from 44 to 46.
  InflateRect(&rect, 1, 1);
  EXPECT_EQ(rect, (RECT{-23, -26, 23, 26}));
  RECT copy{};
  CopyRect(&copy, &rect);
  EXPECT_TRUE(EqualRect(&copy, &rect));
  SetRectEmpty(&copy);
  EXPECT_TRUE(IsRectEmpty(&copy));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}
