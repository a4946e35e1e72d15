#pragma once
// The control classes of dialogs (BUTTON, EDIT, STATIC), registered once for the process.
// Each control keeps its text; a push button or a radio button tells its parent of a click with
// WM_COMMAND (id, BN_CLICKED), an automatic radio button checking itself first; an edit field takes the focus
// when touched and then WM_CHAR (backspace, 8, erases the last character).

#include "platform/windows/windows.h"

void RegisterDialogControlClasses();

// Whether the control is an automatic radio button.
bool IsAutoRadioButton(HWND control);
