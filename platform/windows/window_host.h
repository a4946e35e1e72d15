#pragma once
// What the host does to the windows as the rest of the device: the pointer (stylus, finger or
// mouse) and running the messages that are ready.

#include "platform/windows/windows.h"

enum class PointerAction { Down, Move, Up };

// Queues a pointer event at a point on the screen on the calling thread. Like the device's input,
// it finds its window when the message loop takes it: the capturing window then, or else the
// window under the point (nothing there: the event is dropped). So a capture taken while a press
// is handled holds the moves queued behind it.
void InjectPointer(PointerAction action, POINT screenPoint);

// Dispatches every message that is ready on the calling thread (posted ones, paints, due timers),
// without waiting and leaving a quit message in place.
void DispatchPendingMessages();
