#pragma once
// The input method's options as the input panel's settings open them: where the keyboard stands
// on a landscape screen. The device stand-in shows them as a choice dialog, which has no text
// field, so the surface-extensions folder ("SurfaceFolder") is kept as it is. Neither value acts
// before the next start.

#include "platform/base/win_types.h"

// Dialog ids of the three placements, and what each stores as "KeepRightOnLandscape".
inline constexpr int kLandscapeLeftId = 1035;
inline constexpr int kLandscapeCenterId = 1036;
inline constexpr int kLandscapeRightId = 1037;

// Asks for the placement; a choice is saved and followed by the note that it applies after a
// restart, a closed dialog changes nothing.
void RunOptionsDialog(HWND owner);
