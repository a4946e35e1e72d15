#pragma once
// The tracker's distances, in layout units u, and times, in milliseconds.

#include <cmath>

#include "platform/graphics/rect.h"

namespace gesture {

// A release within this box around the start point is a tap (the box reaches one pixel further
// on every side, so a release exactly at the edge still counts).
inline constexpr int kTapBoxHalfWidth = 22;
inline constexpr int kTapBoxHalfHeight = 25;
// Above the box, a release this far beside it is a diagonal slide rather than a slide up.
inline constexpr int kDiagonalMargin = 5;
// The slide-up line lies this far above the start point.
inline constexpr int kSlideUpRise = 25;
// In path mode a press becomes a stroke once the pointer is farther than this from the start.
inline constexpr int kStrokeStartDistance = 66 / 2;
// Sideways travel beyond which a move is a horizontal slide (a page or layout change); shorter
// with setting 40, and five times shorter on panels that ask for the short threshold.
inline constexpr int kHorizontalSlideDistance = 115;
inline constexpr int kReducedHorizontalSlideDistance = 105;
inline constexpr int kShortThresholdDivisor = 5;
// A second tap sooner than this after the first is a double tap.
inline constexpr unsigned kDoubleTapInterval = 300;

// Distances between points are measured in double precision.
inline double Distance(POINT a, POINT b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

}  // namespace gesture
