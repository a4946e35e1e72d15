#pragma once
// The state behind the window services: classes, windows, z-order and the thread queues. One mutex
// guards all of it; it is never held while a window procedure runs, so procedures may call back
// into every service.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/graphics/gdi.h"
#include "platform/windows/windows.h"

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  WNDPROC procedure = nullptr;
  HBRUSH background = nullptr;
  int windowExtraBytes = 0;
  int liveWindows = 0;
};

struct WindowTimer {
  HWND window;
  UINT_PTR id;
  UINT period;
  std::uint64_t due;
  std::uint64_t order;  // ties of `due` fire in the order the timers were set
  TIMERPROC callback;
};

// Pointer input not yet given to a window.
struct PointerEvent {
  UINT message;
  WPARAM buttons;
  POINT screen;
};

// A thread's queue: its posted messages and pointer input, its timers, its quit request, its
// capture and its focus.
class MessageQueue : public ClockAlarm {
 public:
  MessageQueue();
  ~MessageQueue() override;
  std::optional<std::uint64_t> NextDue() override;
  void Ring() override;

  const std::thread::id thread = std::this_thread::get_id();
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<PointerEvent> input;
  std::vector<WindowTimer> timers;
  std::uint64_t timersSet = 0;
  bool quit = false;
  int quitCode = 0;
  HWND capture = nullptr;
  HWND focus = nullptr;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  std::shared_ptr<MessageQueue> queue;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;       // children only
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // bottom to top
  RECT rect{};                 // parent's client coordinates, or screen coordinates for a top-level window
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::vector<BYTE> extraBytes;
  HBITMAP surface = nullptr;        // what the window's device contexts draw into; the screen shows it
  std::vector<HDC> deviceContexts;  // handed out and not yet released
  RECT update{};                    // empty: nothing to paint
  bool eraseUpdate = false;
  bool destroying = false;

  bool IsChild() const { return (style & WS_CHILD) != 0; }
  bool Shown() const { return (style & WS_VISIBLE) != 0; }
  LONG Width() const { return rect.right - rect.left; }
  LONG Height() const { return rect.bottom - rect.top; }
  RECT ClientRect() const { return {0, 0, Width(), Height()}; }
};

struct WindowSystem {
  std::mutex mutex;
  std::map<HWND, std::shared_ptr<Window>> windows;  // in order of creation
  std::vector<std::shared_ptr<WindowClass>> classes;
  std::vector<HWND> topLevel;  // bottom to top; the WS_EX_TOPMOST band last
  std::uintptr_t nextHandle = 0x10000;
  ATOM nextAtom = 0xC000;
  POINT cursor{};
  bool pointerDown = false;
};

WindowSystem& Windows();
std::shared_ptr<MessageQueue> ThisThreadQueue();

// Everything below runs with the mutex held.

// Null, with ERROR_INVALID_WINDOW_HANDLE, for a null or destroyed window.
Window* FindWindow(WindowSystem& system, HWND handle);
// The screen position of a window's client origin.
POINT ScreenOrigin(WindowSystem& system, const Window& window);
RECT ScreenRect(WindowSystem& system, const Window& window);
bool IsVisible(WindowSystem& system, const Window& window);
// The window a pointer event at a screen point goes to: the queue's capture, else the window under it.
HWND PointerTarget(WindowSystem& system, const MessageQueue& queue, POINT screenPoint);
// The list a window is stacked in: its parent's children or the top-level windows.
std::vector<HWND>& Siblings(WindowSystem& system, const Window& window);
// Puts the window in its sibling list as `insertAfter` (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or a sibling to go just below) says, keeping the topmost band on top.
void Restack(WindowSystem& system, Window& window, HWND insertAfter);
// Null for an unknown class.
std::shared_ptr<WindowClass> FindWindowClass(WindowSystem& system, LPCWSTR name);
// Adds part of the client area (null: all of it) to the update rectangle.
void Invalidate(Window& window, const RECT* clientRect, bool erase);
// A device context drawing into the window's surface, cut to `clip` (client coordinates); it stays
// with the window until released or until the window is destroyed.
HDC OpenWindowDC(Window& window, const RECT& clip);
bool CloseWindowDC(Window& window, HDC dc);
// The window's surface at the window's size, made afresh (black) when the size changed.
HBITMAP WindowSurface(Window& window);
// Ends the surface and every device context still open on it.
void ReleaseWindowSurface(Window& window);

// Takes the mutex and runs `action` (system, window) on a live window; FALSE when there is none.
template <typename Action>
BOOL WithWindow(HWND handle, Action action) {
  WindowSystem& system = Windows();
  std::lock_guard lock(system.mutex);
  Window* window = FindWindow(system, handle);
  if (!window) return FALSE;
  action(system, *window);
  return TRUE;
}
