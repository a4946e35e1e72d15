#pragma once
// Message boxes and beeps, shown by the host (platform/services/host_services.h).

#include <span>

#include "platform/base/win_types.h"

// Buttons (one of them), icon (at most one) and default button (one) of a message box's type.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;

// The buttons, as MessageBoxW's results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr DWORD ERROR_INVALID_MSGBOX_STYLE = 1158;

// A modal message box; null text or caption shows as empty. Returns the button chosen, or 0
// (ERROR_INVALID_MSGBOX_STYLE) for a type of buttons the device does not have.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The buttons of a message box type, left to right; empty for buttons the device does not have.
std::span<const int> MessageBoxButtons(UINT type);

// The button a message box of this type has by default: the one MB_DEFBUTTONn names, the first
// when it has fewer buttons; 0 for a type MessageBoxButtons refuses.
int DefaultMessageBoxAnswer(UINT type);

// The label of a button ("OK", "Cancel", "Yes", "No"); "?" for any other value.
const char* MessageBoxButtonName(int button);

// Plays the sound of a kind of message box (MB_ICON*), or the plain beep for 0 or 0xFFFFFFFF.
BOOL MessageBeep(UINT type);
