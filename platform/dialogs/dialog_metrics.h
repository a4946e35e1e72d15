#pragma once
// The sizes dialogs are drawn in on this screen: one unit per 240 pixels of the shorter side, a
// dialog unit of 3/2 units across and 7/8 of a unit down (the dialog font's cell is 6 x 7 units),
// and the caption bar above the controls.

#include "platform/graphics/text.h"

int DialogPixelUnit();
inline int DialogCaptionHeight() { return 12 * DialogPixelUnit(); }
// The font of every dialog and control at this screen's unit; made once, kept for the process.
HFONT DialogFont();
// The dialog's colours, drawn the same by the dialog and its controls.
inline constexpr COLORREF kDialogFace = RGB(236, 233, 216);
inline constexpr COLORREF kDialogCaption = RGB(10, 36, 106);
inline constexpr COLORREF kDialogCaptionText = RGB(255, 255, 255);
inline constexpr COLORREF kDialogText = RGB(0, 0, 0);
inline constexpr COLORREF kFieldFace = RGB(255, 255, 255);
