#pragma once
// The input method's options as the input panel's settings open them: where the keyboard stands
// on a landscape screen ("KeepRightOnLandscape") and the surface-extensions folder
// ("SurfaceFolder"). Neither value acts before the next start.

#include "platform/base/win_types.h"

// Dialog ids of the controls.
inline constexpr int kOptionsOkId = 1005;
inline constexpr int kOptionsCancelId = 1006;
inline constexpr int kSurfaceFolderFieldId = 1021;
inline constexpr int kLandscapeLeftId = 1035;
inline constexpr int kLandscapeCenterId = 1036;
inline constexpr int kLandscapeRightId = 1037;

// Runs the options dialog modally: OK saves both values and says they apply after a restart;
// Cancel, or closing the dialog, changes nothing.
void RunOptionsDialog(HWND owner);
