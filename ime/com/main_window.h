#pragma once
// The main window: a child of the input panel's window in which the whole keyboard is drawn. Its
// procedure hands every pointer, timer and paint event to the controller, under a guard that
// answers any fault with the default handling, so the next message starts afresh.

#include "platform/windows/windows.h"

inline constexpr char16_t kMainWindowClass[] =
    u"{E1C47A93-5B08-4d2e-9F61-0A3D7E25B8C4} - Skarlund Main Window";

// False when the class cannot be registered (it already is, for one).
bool RegisterMainWindowClass();
void UnregisterMainWindowClass();

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
