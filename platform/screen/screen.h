#pragma once
// The device's screen, a virtual one here: the host sets the panel's size in its natural
// orientation and the rotation it is shown in; everything else reads it through GetSystemMetrics
// and the screen's device context (screen_dc.h). Until the host says otherwise it is the device's
// VGA portrait screen, 480 x 640, unrotated.

#include "platform/base/win_types.h"

inline constexpr int kDefaultScreenWidth = 480;
inline constexpr int kDefaultScreenHeight = 640;

// Rotation in degrees clockwise: 0, 90, 180 or 270. At 90 and 270 width and height trade places.
// False (and nothing changes) for another rotation or a side that is not positive.
bool ConfigureScreen(int width, int height, int rotationDegrees);

struct ScreenSize {
  int width;
  int height;
};
// The screen as shown now, rotation applied.
ScreenSize CurrentScreenSize();

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
// The screen's width and height as shown now; 0 for an index it does not answer.
int GetSystemMetrics(int index);
