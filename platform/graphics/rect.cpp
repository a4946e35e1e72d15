/*
 * Computes on plain rectangles and points, with no state between calls. Pointers are checked
 * first, then the result is worked out in full before it is stored, so a destination may also be
 * one of the inputs. Overlap and union both rest on IsRectEmpty, which counts inverted rectangles
 * as empty.
 */
#include "platform/graphics/rect.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sums wrap rather than overflow, so outlandish coordinates cannot be undefined behaviour.
LONG Add(LONG a, int b) {
  // Unsigned addition is defined to wrap: 2147483647 + 1 gives -2147483648, and adding -1 to 5
  // gives 4.
  return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* destination, const RECT* source) {
  if (!destination || !source) return FALSE;
  *destination = *source;
  return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {Add(rect->left, dx), Add(rect->top, dy), Add(rect->right, dx), Add(rect->bottom, dy)};
  return TRUE;
}

// Negative amounts shrink, possibly past zero: {0, 0, 4, 4} with dx = -3 gets left 3 and right 1,
// which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {Add(rect->left, -dx), Add(rect->top, -dy), Add(rect->right, dx), Add(rect->bottom, dy)};
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  // Rectangles that lie apart give crossed edges: x ranges 0 to 2 and 5 to 7 yield left 5, right
  // 2.
  const RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                     std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&overlap)) {
    *destination = {0, 0, 0, 0};
    return FALSE;
  }
  *destination = overlap;
  return TRUE;
}

BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b) {
  if (!destination || !a || !b) return FALSE;
  if (IsRectEmpty(a) && IsRectEmpty(b)) {
    SetRectEmpty(destination);
    return FALSE;
  }
  // An empty input must not reach the min/max below: {0, 0, 0, 5} would stretch {1, 1, 3, 3} to
  // {0, 0, 3, 5}.
  if (IsRectEmpty(a)) return CopyRect(destination, b);
  if (IsRectEmpty(b)) return CopyRect(destination, a);
  *destination = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                  std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
