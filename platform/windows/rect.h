#pragma once
// Points, sizes and rectangles in device pixels, with the helpers the product code uses. A
// rectangle holds its left and top edges and excludes its right and bottom ones.

#include "platform/base/win_types.h"

struct POINT {
  LONG x;
  LONG y;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Each returns FALSE for a null rectangle argument, as the device does.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT destination, LPCRECT source);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// An empty rectangle has no area: right <= left or bottom <= top.
BOOL IsRectEmpty(LPCRECT rect);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT point);
// The overlap of a and b; empty (all zero) and FALSE when they do not overlap.
BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b);
// The smallest rectangle holding both; an empty one adds nothing.
BOOL UnionRect(LPRECT destination, LPCRECT a, LPCRECT b);
