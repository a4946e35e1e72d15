#pragma once
// The device's windows and messages: window classes, child windows inside a parent and pop-up
// windows over everything, their z-order, showing and moving, the thread's message queue with
// sent and posted messages, synchronous painting of update regions, pointer capture and window
// timers.
//
// The model, in brief:
// - A window's rectangle is in its parent's client coordinates (a child) or in screen
//   coordinates (a top-level window). Windows have no frame: the client area is the whole window.
// - Windows belong to the thread that creates them; their posted messages, paints and timers are
//   delivered by that thread's message loop. PostMessageW may be called from any thread.
// - Every call on a null or destroyed window does nothing and fails with
//   ERROR_INVALID_WINDOW_HANDLE; handles are never reused, so a stale one stays invalid.
// - WM_PAINT is made, never queued: a visible window with a non-empty update region gets one when
//   its thread's queue has no posted message, or at once from UpdateWindow.
// - WM_TIMER is made when a timer is due and the queue has nothing else; a timer never has more
//   than one pending tick.
// - Pointer messages go to the capturing window, or else to the window under the pointer, chosen
//   when the loop takes them; their client coordinates may be negative (read them with
//   GET_X_LPARAM/GET_Y_LPARAM). The host feeds the pointer in (window_host.h).
// - Each window draws into its own surface; the screen shows the surfaces composed in tree and
//   z-order (screen_compositor.h). GetDC is in platform/screen/screen_dc.h.
// - Creation sends WM_CREATE but no WM_SIZE: a window reads its first size from CREATESTRUCTW.

#include <cstdint>

#include "platform/base/last_error.h"
#include "platform/base/win_types.h"
#include "platform/graphics/rect.h"

using ATOM = WORD;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;

struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HRGN__;
using HRGN = HRGN__*;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD tickCount);

inline constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
inline constexpr DWORD ERROR_INVALID_INDEX = 1413;

// Messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM MK_LBUTTON = 0x0001;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// ShowWindow commands. The device has no activation to give, so every show is a show without it.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// SetWindowPos.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// Window longs.
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_HINSTANCE = -6;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;
inline constexpr int GWLP_WNDPROC = GWL_WNDPROC;
inline constexpr int GWLP_HINSTANCE = GWL_HINSTANCE;
inline constexpr int GWLP_ID = GWL_ID;
inline constexpr int GWLP_USERDATA = GWL_USERDATA;

// PeekMessageW.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// RedrawWindow.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;

// Shorter periods are raised to this, as on the device.
inline constexpr UINT USER_TIMER_MINIMUM = 10;

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) {
  return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(MAKELONG(low, high)); }
// Pointer coordinates are signed 16-bit: left of or above the window they are negative.
constexpr int GET_X_LPARAM(LPARAM lParam) {
  return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
}
constexpr int GET_Y_LPARAM(LPARAM lParam) {
  return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
}

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;  // bytes of window longs at offsets 0.. (GetWindowLongPtrW)
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// Handed to WM_CREATE in lParam.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Classes form one process-wide namespace, matched without regard to case; a class can only be
// unregistered once its last window is gone.
ATOM RegisterClassW(const WNDCLASSW* windowClass);
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);

// WS_CHILD windows need a parent and sit inside it; other windows are top-level, in screen
// coordinates, over every window before them (parent, when given, is then only the owner). WM_CREATE
// reaches the window before this returns; -1 from it fails the creation (the window is destroyed).
// WS_VISIBLE shows the window once WM_CREATE has been handled; WS_EX_TOPMOST puts it in the band
// above all others.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the window's children and owned windows first, then sends WM_DESTROY; its timers, its
// capture and its pending messages go with it.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Visible when it and every parent above it are shown.
BOOL IsWindowVisible(HWND window);
// WM_SIZE follows when the size changed. A window's pixels go with it (the screen composes every
// window from its own surface), so it is invalidated only when it comes into view, when its size
// changes (its surface starts blank) or when it moves with `repaint` (without SWP_NOREDRAW).
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL GetWindowRect(HWND window, LPRECT rect);
// The parent of a child window, the owner of a top-level one.
HWND GetParent(HWND window);
// The deepest visible window under a screen point, or null.
HWND WindowFromPoint(POINT point);

// Indexes GWL_*, or byte offsets into the class's cbWndExtra bytes. The 32-bit forms refuse the
// indexes that hold pointers (GWL_WNDPROC, GWL_HINSTANCE): use the pointer-sized forms for those.
LONG GetWindowLongW(HWND window, int index);
LONG SetWindowLongW(HWND window, int index, LONG value);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

// Calls the window procedure at once, on the calling thread; a procedure may send further
// messages (to itself too) while it handles one.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Takes the next message of the calling thread: posted messages first, then the quit message,
// then paints, then due timers; waits (on the installed clock) when there is none. FALSE for
// WM_QUIT, -1 for a filter window that does not exist. A filter window takes its own messages and
// its children's; a message range of 0, 0 takes all.
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
LRESULT DispatchMessageW(const MSG* message);
// There are no key messages to translate: always FALSE.
BOOL TranslateMessage(const MSG* message);
void PostQuitMessage(int exitCode);
// WM_PAINT: validates the whole window, filling what was invalid with the class's background
// brush when it has one. WM_CLOSE: destroys it. Everything else: 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The update region of a window is kept as the smallest rectangle holding every invalid part.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND window, LPCRECT rect);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Paints (WM_PAINT, sent) before returning when the window is visible and something is invalid.
BOOL UpdateWindow(HWND window);
// RDW_INVALIDATE / RDW_VALIDATE the rectangle (null: all), for the children too with
// RDW_ALLCHILDREN, then RDW_UPDATENOW paints at once. Regions are not supported: pass null.
BOOL RedrawWindow(HWND window, LPCRECT rect, HRGN region, UINT flags);
// Hands out the update rectangle and a DC that draws into the window, cut to that rectangle, and
// validates the window. A pending erase fills the rectangle with the class's background brush
// (fErase then FALSE); without one, fErase tells the window to do it.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// The calling thread's capture: pointer messages go to that window wherever the pointer is.
// Returns the previous capture.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// A disabled window and the windows inside it get no pointer input (a touch on them is dropped);
// EnableWindow returns whether it was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

// The calling thread's focus: the window that takes typed text. Returns the previous focus; a
// destroyed focus window reads as none.
HWND SetFocus(HWND window);
HWND GetFocus();

// Starts the window's timer `id`, or starts it again from now with the new period; it repeats until
// killed or until the window is destroyed. Returns the id (1 for id 0), 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT_PTR id);
