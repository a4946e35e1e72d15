#pragma once
// The face of a candidate-bar button: a region of a background image stretched over the button,
// then one icon cell of an icon strip centred on it, the strip's pixel (1,1) its key colour.

#include "platform/graphics/gdi.h"

void DrawBarButton(HDC dc, const RECT& area, HDC background, const RECT& backgroundRegion, HDC icons,
                   int cell);
// The icon alone, over whatever the button's background is.
void DrawBarIcon(HDC dc, const RECT& area, HDC icons, int cell);
