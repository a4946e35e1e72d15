#pragma once
// The title of the desktop window that shows the device: the screen, the current input method and
// the surface it has selected, so a person trying surfaces sees which one is up.

#include <string>

// "Skarlund device 480x640 - Skarlund: English"; without an input method, only the device part.
std::u16string DeviceWindowTitle();
