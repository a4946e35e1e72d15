#pragma once
// A message box drawn on the device's own screen: its caption, its text in lines, one push button
// for each button of its type. It runs as the device's other modal dialogs do (dialogs.h), so the
// screen keeps answering while it waits; the host that gives the person's input shows message
// boxes this way.

#include <string_view>

#include "platform/base/win_types.h"

// The button chosen; the type's default button when the dialog is closed without one; 0 for a
// type of buttons the device does not have.
int RunDeviceMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type);
