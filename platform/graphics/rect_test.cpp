/*
 * Checks the rectangle helpers on small hand-worked numbers. Results are compared through
 * EqualRect, so the tests lean on that helper as well.
 */
#include "platform/graphics/rect.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST(RectTest, MovesAndGrows) {
  RECT r;
  SetRect(&r, 1, 2, 5, 6);
  OffsetRect(&r, -1, 3);
  EXPECT_TRUE(Same(r, {0, 5, 4, 9}));
  // A negative dy pulls both edges inwards: top 5 + 1 = 6, bottom 9 - 1 = 8.
  InflateRect(&r, 0, -1);
  EXPECT_TRUE(Same(r, {0, 6, 4, 8}));
  RECT copy;
  CopyRect(&copy, &r);
  EXPECT_TRUE(Same(copy, r));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

TEST(RectTest, IntersectsAndUnites) {
  struct Case {
    RECT a, b, intersection;
    BOOL overlaps;
    RECT unionOf;
  };
  const Case cases[] = {
      {{0, 0, 4, 4}, {2, 1, 6, 3}, {2, 1, 4, 3}, TRUE, {0, 0, 6, 4}},
      {{0, 0, 2, 2}, {2, 0, 4, 2}, {0, 0, 0, 0}, FALSE, {0, 0, 4, 2}},  // touching edges do not overlap
      {{0, 0, 0, 5}, {1, 1, 3, 3}, {0, 0, 0, 0}, FALSE, {1, 1, 3, 3}},  // an empty one is ignored
  };
  for (const Case& c : cases) {
    // Starts with values that no case expects, so a helper that failed to write its result would
    // be noticed.
    RECT out{9, 9, 9, 9};
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.overlaps);
    EXPECT_TRUE(Same(out, c.intersection));
    UnionRect(&out, &c.a, &c.b);
    EXPECT_TRUE(Same(out, c.unionOf));
  }
}

TEST(RectTest, ContainsItsTopLeftButNotItsBottomRight) {
  const RECT r{1, 1, 3, 3};
  EXPECT_TRUE(PtInRect(&r, {1, 1}));
  EXPECT_TRUE(PtInRect(&r, {2, 2}));
  EXPECT_FALSE(PtInRect(&r, {3, 2}));
  EXPECT_FALSE(PtInRect(&r, {2, 3}));
  // Left exceeds right and top exceeds bottom, which must count as empty too.
  const RECT inverted{3, 3, 1, 1};
  EXPECT_TRUE(IsRectEmpty(&inverted));
  EXPECT_FALSE(IsRectEmpty(&r));
}

}  // namespace
