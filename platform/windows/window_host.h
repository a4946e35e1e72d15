#pragma once
// What the host does to the windows as the rest of the device: the pointer (stylus, finger or
// mouse) and running the messages that are ready.

#include "platform/windows/windows.h"

enum class PointerAction { Down, Move, Up };

// Posts the pointer message for a point on the screen to the calling thread's capturing window,
// or else to the window under the point; returns that window (null: nothing is there).
HWND InjectPointer(PointerAction action, POINT screenPoint);

// Dispatches every message that is ready on the calling thread (posted ones, paints, due timers),
// without waiting and leaving a quit message in place.
void DispatchPendingMessages();
