#pragma once
// `run`: the device in a window of the host's desktop. The only part of the host that needs a
// display (and SDL).

#include "host/device_options.h"

// How the window's run ended.
enum class WindowEnd { kClosed, kFailed, kReboot };

// Shows the device's screen, each device pixel as zoom x zoom host pixels, until the window is
// closed. The mouse's left button is the stylus; the key R turns the screen by 90 degrees, O opens
// the input method's options, B asks for a reboot (the caller starts the device program again).
WindowEnd RunInWindow(const DeviceOptions& options);
