#pragma once
// The question of the screen's resolution class at installation, asked until the person confirms
// an answer, and the class the screen itself belongs to when no answer was confirmed.

#include <optional>

#include "platform/base/win_types.h"

enum class ScreenClass { Qvga, Vga };

// Asks in a modal dialog of the device, with the installer's window as owner: the person taps one
// of two radio buttons, and each pick is confirmed with "Please confirm"; No leaves the dialog
// open with nothing picked. Nullopt when the dialog ends without a confirmed pick of one of its
// two buttons (closed, cancelled, or no way to show it).
std::optional<ScreenClass> AskScreenClass(HWND installerWindow);

// The confirmed class, else the class of the screen's shorter side (480 pixels and more: VGA),
// told on the debug output with the reason, as an installation without an answer should say why
// it kept the skin it kept.
ScreenClass ChooseScreenClass(HWND installerWindow);
