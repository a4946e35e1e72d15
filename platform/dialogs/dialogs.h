#pragma once
// Modal dialogs of the device and their controls: a dialog is a captioned pop-up window over the
// screen, laid out in dialog units from a template, holding push buttons, automatic radio
// buttons, static texts and edit fields. Its procedure sees WM_INITDIALOG, then the controls'
// WM_COMMAND notifications, until it calls EndDialog.
//
// While a dialog runs, its owner (and every window inside the owner) takes no pointer input. The
// dialog's loop dispatches the messages that are ready and then asks the host for the person's
// next input (HostServices::WaitForInput); when the host has none to give, the dialog is closed
// with WM_CLOSE, and ended with IDCANCEL if its procedure does not end it then.

#include <span>
#include <string_view>

#include "platform/windows/windows.h"

using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;

inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_TYPEMASK = 0xF;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD DS_SETFONT = 0x40;

// The control classes.
inline constexpr char16_t kButtonClass[] = u"BUTTON";
inline constexpr char16_t kEditClass[] = u"EDIT";
inline constexpr char16_t kStaticClass[] = u"STATIC";

// One control of a dialog template; x, y, width and height in dialog units.
struct DialogItemTemplate {
  DWORD style;  // WS_CHILD | WS_VISIBLE are added
  int x, y, width, height;
  int id;  // -1 for a control nothing refers to
  std::u16string_view className;
  std::u16string_view text;
};

struct DialogTemplate {
  DWORD style;
  std::u16string_view title;
  int width, height;  // dialog units, the caption not included
  std::u16string_view fontName;
  int pointSize;
  std::span<const DialogItemTemplate> items;
};

// Runs the dialog modally and returns the result given to EndDialog; -1 when the dialog cannot
// be made.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                                DLGPROC procedure, LPARAM initParam);
// The innermost dialog running on the calling thread, else null.
HWND GetActiveWindow();
// Ends the dialog's loop with `result`; the dialog is destroyed when the loop returns.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The pixels of a rectangle in dialog units, as this device's dialog font measures them.
RECT MapDialogUnits(int x, int y, int width, int height);

HWND GetDlgItem(HWND dialog, int id);
// The control's text, at most `capacity - 1` units and terminated; its length.
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int capacity);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
// Checks `check` and unchecks the other buttons first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
UINT IsDlgButtonChecked(HWND dialog, int id);
