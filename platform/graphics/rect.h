#pragma once
// Points, sizes and rectangles in device pixels, and the rectangle helpers that window and drawing
// code share. A rectangle covers [left, right) x [top, bottom): its right column and bottom row
// are outside it.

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

// The helpers fail (FALSE) only on a null pointer; results that do not fit 32 bits wrap as on the
// device, since coordinates stay far below that.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* destination, const RECT* source);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// The overlap of a and b; an empty result is stored as {0, 0, 0, 0} and returns FALSE.
BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b);
// The smallest rectangle holding both; empty inputs are ignored.
BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
