#pragma once
// What a press amounts to, as the gesture tracker reports it to the panels.

namespace gesture {

// How a press ended, judged by where the pointer left the screen relative to where it touched.
inline constexpr int kTap = 0;
inline constexpr int kDoubleTap = 1;
inline constexpr int kLeft = 2;
inline constexpr int kRight = 3;
inline constexpr int kUp = 4;
inline constexpr int kUpLeft = 5;
inline constexpr int kUpRight = 6;
inline constexpr int kDown = 7;
// Never classified: panels report it themselves when the long-press timer fires.
inline constexpr int kLongPress = 8;

// The directions of OnHorizontalSlide.
inline constexpr int kSlideLeftward = 0;
inline constexpr int kSlideRightward = 1;

// The window timer the tracker arms at every press on an element; it repeats until the gesture
// changes or the press ends.
inline constexpr unsigned kLongPressTimerId = 61423;
inline constexpr unsigned kLongPressDelay = 1000;  // milliseconds

}  // namespace gesture

// The shape of a stroke recorded in path mode; panels send classes 2..6 as the stroke keys.
namespace pathclass {

inline constexpr int kNone = -1;
inline constexpr int kRightward = 2;
inline constexpr int kDownward = 3;
inline constexpr int kDownLeft = 4;
inline constexpr int kDownRight = 5;
inline constexpr int kCurved = 6;

}  // namespace pathclass
