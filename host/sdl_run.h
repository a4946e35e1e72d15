#pragma once
// `run`: the device in a window of the host's desktop. The only part of the host that needs a
// display (and SDL).

// Shows the device's screen, each device pixel as zoom x zoom host pixels, until the window is
// closed; the mouse's left button is the stylus. Returns the program's exit code.
int RunInWindow(int zoom);
