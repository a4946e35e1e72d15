#pragma once
// The question of the screen's resolution class at installation, asked until the person confirms
// an answer.

#include "platform/base/win_types.h"

enum class ScreenClass { Qvga, Vga };

// Asks with the installer's window as owner. Each pick is confirmed with "Please confirm"; No asks
// again with nothing picked. A dialog closed without a pick counts as VGA.
ScreenClass AskScreenClass(HWND installerWindow);
