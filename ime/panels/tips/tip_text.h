#pragma once
// The texts of the one-time gesture tips. A tip's id is also the name of the integer setting
// that records that the user has dismissed it.

#include <string>
#include <vector>

inline constexpr int kTipLayoutSwitch = 101;
inline constexpr int kTipClearBackspace = 102;
inline constexpr int kTipCapitalSlide = 114;
inline constexpr int kTipSymbolSlide = 117;
inline constexpr int kTipCandidateSlides = 118;

using TipLines = std::vector<std::u16string>;

// The lines of tip `id`; none for an id that names no tip.
TipLines TipText(int id);

// What the tip box shows for `lines`: a heading, the lines, and how to dismiss it; the blank line
// before the last is left out where the box is short (landscape and the small keyboard sizes).
std::u16string TipBoxText(const TipLines& lines, bool roomForBlankLine);
