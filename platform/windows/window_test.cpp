/*
 * Checks the window services through their public calls: creation, classes, destruction, dead
 * handles, coordinates, resizing, visibility and window longs. Windows are made by the fixture's
 * Create with a short name, and their messages appear in a log as name and message. A test usually
 * takes the log once to drop the setup entries, acts, and then compares what was added, so both
 * the order and the absence of messages are checked. Some windows carry a handler that inspects or
 * answers messages itself.
 */
#include <gtest/gtest.h>

#include "platform/windows/test_windows.h"

using Log = std::vector<std::string>;

TEST_F(WindowsTest, CreationDeliversCreateBeforeReturningAndShowsAfterwards) {
  const HWND host = Create("host", WS_POPUP | WS_VISIBLE, {0, 0, 240, 320});
  CREATESTRUCTW seen{};
  bool visibleDuringCreate = true;
  const HWND child = Create("child", WS_CHILD | WS_VISIBLE, {5, 176, 75, 256}, host, WS_EX_NOACTIVATE,
                            [&](HWND window, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                              if (message == WM_CREATE) {
                                seen = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
                                visibleDuringCreate = IsWindowVisible(window);
                              }
                              return std::nullopt;
                            });
  ASSERT_NE(child, nullptr);
  // The exact comparison also shows that creation sends no WM_SIZE.
  EXPECT_EQ(TakeLog(), (Log{"host:create", "child:create"}));
  EXPECT_EQ(seen.hwndParent, host);
  // Create is given edges while CREATESTRUCTW carries a size: 75 - 5 = 70 wide and 256 - 176 = 80
  // high.
  EXPECT_EQ((std::vector<int>{seen.x, seen.y, seen.cx, seen.cy}), (std::vector<int>{5, 176, 70, 80}));
  EXPECT_EQ(DWORD(seen.style), WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(seen.dwExStyle, WS_EX_NOACTIVATE);
  EXPECT_EQ(std::u16string(seen.lpszClass), kClass);
  // WS_VISIBLE was already in the style handed to WM_CREATE, yet the window counts as hidden until
  // that message has been handled.
  EXPECT_FALSE(visibleDuringCreate);
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(GetParent(child), host);
  // The host is top-level, so this asks for its owner, and it has none.
  EXPECT_EQ(GetParent(host), nullptr);
}

TEST_F(WindowsTest, MinusOneFromCreateFailsTheCreationAndDestroysTheWindow) {
  const HWND refused = Create("refused", WS_POPUP, {0, 0, 10, 10}, nullptr, 0,
                              [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                if (message == WM_CREATE) return -1;
                                return std::nullopt;
                              });
  EXPECT_EQ(refused, nullptr);
  // The caller gets no handle, but the window existed during WM_CREATE and therefore still
  // receives WM_DESTROY.
  EXPECT_EQ(TakeLog(), (Log{"refused:create", "refused:destroy"}));
}

TEST_F(WindowsTest, ClassesAreUniqueByNameInAnyCaseAndStayWhileTheyHaveWindows) {
  // Differs from the fixture's class name in case alone, which must be enough to collide.
  const WNDCLASSW again{0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, u"TEST WINDOW"};
  EXPECT_EQ(RegisterClassW(&again), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  const HWND window = Create("w", WS_POPUP, {0, 0, 10, 10});
  EXPECT_FALSE(UnregisterClassW(kClass, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(kClass, nullptr));
  // The second attempt fails for another reason than the one made while a window was alive: the
  // name is now unknown.
  EXPECT_FALSE(UnregisterClassW(kClass, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
  EXPECT_EQ(Create("none", WS_POPUP, {0, 0, 10, 10}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

  const WNDCLASSW original{0, DefWindowProcW, 0, 16, nullptr, nullptr, nullptr, nullptr, nullptr, kClass};
  // Without a registered class the next creation would fail on the class name and never reach the
  // check for a missing parent.
  ASSERT_NE(RegisterClassW(&original), 0);  // a deselected keyboard registers its class again
  EXPECT_EQ(Create("orphan", WS_CHILD, {0, 0, 10, 10}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

// The tree has a child, a grandchild and an owned pop-up under one host, plus an unrelated window
// that must survive. The timer, the capture and the posted message are there to be cleaned up with
// their windows.
TEST_F(WindowsTest, DestroyTakesChildrenAndOwnedWindowsFirstAndLeavesNothingBehind) {
  const HWND host = Create("host", WS_POPUP | WS_VISIBLE, {0, 0, 240, 320});
  const HWND main = Create("main", WS_CHILD | WS_VISIBLE, {0, 176, 240, 320}, host);
  const HWND key = Create("key", WS_CHILD | WS_VISIBLE, {0, 0, 48, 36}, main);
  const HWND tip = Create("tip", WS_POPUP | WS_VISIBLE, {10, 100, 60, 120}, host);
  const HWND other = Create("other", WS_POPUP | WS_VISIBLE, {0, 0, 5, 5});
  SetTimer(main, 62194, 30000, nullptr);
  SetCapture(key);
  PostMessageW(main, WM_USER, 0, 0);
  TakeLog();

  EXPECT_TRUE(DestroyWindow(host));
  // Depth first: the key goes before its parent, the children before the owned pop-up, and the
  // host last.
  EXPECT_EQ(TakeLog(), (Log{"key:destroy", "main:destroy", "tip:destroy", "host:destroy"}));
  for (HWND gone : {host, main, key, tip}) EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(GetCapture(), nullptr);
  // Twice the timer's period, so a timer that had survived would be due by now.
  clock_->Advance(60000);
  DispatchPendingMessages();
  // The surviving window is visible and had not painted yet, which accounts for its single entry.
  EXPECT_EQ(TakeLog(), (Log{"other:paint"}));  // no timer, no posted message for the dead windows
  EXPECT_TRUE(IsWindow(other));
}

TEST_F(WindowsTest, DestroyingAgainWhileDestroyingIsHarmless) {
  const HWND window = Create("w", WS_POPUP, {0, 0, 10, 10}, nullptr, 0,
                             [](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                               // Calls back into the destruction already in progress; the single
                               // log entry below shows that WM_DESTROY is not sent a second time.
                               if (message == WM_DESTROY) DestroyWindow(self);
                               return std::nullopt;
                             });
  TakeLog();
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(TakeLog(), (Log{"w:destroy"}));
  // Once destruction has finished the handle is dead, so a further call reports failure.
  EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowsTest, CallsOnNullOrDeadWindowsFailHarmlessly) {
  const HWND dead = Create("dead", WS_POPUP, {0, 0, 10, 10});
  DestroyWindow(dead);
  RECT rect{};
  POINT point{};
  PAINTSTRUCT paint{};
  MSG message{};
  for (HWND window : {HWND(nullptr), dead}) {
    // The calls run while this list is being built, and each result is reduced to a bool in which
    // true would mean success. The ones returning a handle or a number are compared with null or 0
    // to fit.
    const std::vector<std::pair<const char*, bool>> calls = {
        {"DestroyWindow", DestroyWindow(window)},
        {"ShowWindow", ShowWindow(window, SW_SHOW)},
        {"MoveWindow", MoveWindow(window, 0, 0, 5, 5, TRUE)},
        {"SetWindowPos", SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE)},
        {"ClientToScreen", ClientToScreen(window, &point)},
        {"ScreenToClient", ScreenToClient(window, &point)},
        {"GetClientRect", GetClientRect(window, &rect)},
        {"GetWindowRect", GetWindowRect(window, &rect)},
        {"GetParent", GetParent(window) != nullptr},
        {"SetWindowLongPtrW", SetWindowLongPtrW(window, GWL_USERDATA, 5) != 0},
        {"GetWindowLongW", GetWindowLongW(window, GWL_STYLE) != 0},
        {"SendMessageW", SendMessageW(window, WM_USER, 0, 0) != 0},
        {"PostMessageW", PostMessageW(window, WM_USER, 0, 0)},
        {"InvalidateRect", InvalidateRect(window, nullptr, TRUE)},
        {"ValidateRect", ValidateRect(window, nullptr)},
        {"UpdateWindow", UpdateWindow(window)},
        {"RedrawWindow", RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW)},
        {"BeginPaint", BeginPaint(window, &paint) != nullptr},
        {"SetTimer", SetTimer(window, 1, 500, nullptr) != 0},
        {"KillTimer", KillTimer(window, 1)},
        {"SetCapture", SetCapture(window) != nullptr},
    };
    for (const auto& [name, succeeded] : calls) EXPECT_FALSE(succeeded) << name;
    // Cleared first so that the error checked next can only come from IsWindowVisible, whose FALSE
    // alone could equally mean a hidden window.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The failed SetCapture above must not leave a dead window holding the capture.
    EXPECT_EQ(GetCapture(), nullptr);
  }
  // A null filter window means every window; a dead one is an error.
  EXPECT_FALSE(PeekMessageW(&message, dead, 0, 0, PM_REMOVE));
  // GetMessageW reports this as -1 because its 0 already stands for WM_QUIT.
  EXPECT_EQ(GetMessageW(&message, dead, 0, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowsTest, CoordinatesFollowTheParentChain) {
  const HWND host = Create("host", WS_POPUP | WS_VISIBLE, {10, 20, 250, 340});
  const HWND main = Create("main", WS_CHILD | WS_VISIBLE, {0, 176, 240, 320}, host);
  const HWND key = Create("key", WS_CHILD | WS_VISIBLE, {48, 36, 96, 72}, main);
  POINT point{1, 2};
  ClientToScreen(key, &point);
  EXPECT_EQ(point, (POINT{10 + 0 + 48 + 1, 20 + 176 + 36 + 2}));
  // The point is at (59, 234) on the screen and this window's origin is at (10, 196), which leaves
  // (49, 38).
  ScreenToClient(main, &point);
  EXPECT_EQ(point, (POINT{49, 38}));
  RECT rect{};
  GetWindowRect(key, &rect);
  // The origin is (58, 232), and the size of 48 by 36 gives the far corner (106, 268).
  EXPECT_EQ(rect, (RECT{58, 232, 106, 268}));
  GetClientRect(key, &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 48, 36}));
  MoveWindow(host, 0, 0, 240, 320, TRUE);  // moving the parent carries the children along
  GetWindowRect(key, &rect);
  // The host moved by (-10, -20) and the key's screen rectangle shifts by the same amount, though
  // its own stored rectangle is unchanged.
  EXPECT_EQ(rect, (RECT{48, 212, 96, 248}));
}

TEST_F(WindowsTest, SizeChangesSendSizeWithTheClientSize) {
  LPARAM lastSize = 0;
  const HWND main = Create("main", WS_POPUP, {0, 0, 240, 144}, nullptr, 0,
                           [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                             if (message == WM_SIZE) lastSize = lParam;
                             return std::nullopt;
                           });
  TakeLog();
  MoveWindow(main, 0, 150, 240, 144, TRUE);  // moved, same size
  // The first call that alters the size, from 240 by 144 to 320 by 116, and so the first to send
  // WM_SIZE.
  MoveWindow(main, 0, 150, 320, 116, TRUE);
  // With SWP_NOSIZE the zero width and height are ignored; the window only moves to (7, 7).
  SetWindowPos(main, HWND_TOP, 7, 7, 0, 0, SWP_NOSIZE);
  SetWindowPos(main, HWND_TOP, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
  // Four calls, two of which change the size. The window is hidden throughout, so WM_SIZE does not
  // depend on visibility.
  EXPECT_EQ(TakeLog(), (Log{"main:size", "main:size"}));
  EXPECT_EQ(GET_X_LPARAM(lastSize), 200);
  EXPECT_EQ(GET_Y_LPARAM(lastSize), 100);
  RECT rect{};
  GetWindowRect(main, &rect);
  // The position comes from the third call and the size from the fourth: 7 + 200 = 207 and 7 + 100
  // = 107.
  EXPECT_EQ(rect, (RECT{7, 7, 207, 107}));
}

TEST_F(WindowsTest, VisibilityNeedsEveryParentShown) {
  const HWND host = Create("host", WS_POPUP, {0, 0, 240, 320});
  const HWND main = Create("main", WS_CHILD | WS_VISIBLE, {0, 0, 240, 144}, host);
  EXPECT_FALSE(IsWindowVisible(main));
  // The result is the state before the call, so FALSE here means the host had been hidden, not
  // that showing it failed.
  EXPECT_FALSE(ShowWindow(host, SW_SHOWNOACTIVATE));
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(ShowWindow(host, SW_SHOW));
  EXPECT_TRUE(ShowWindow(main, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(main));
  // Hiding clears WS_VISIBLE and leaves the other style bits alone.
  EXPECT_EQ(GetWindowLongW(main, GWL_STYLE), LONG(WS_CHILD));
}

TEST_F(WindowsTest, WindowLongsHoldValuesAndExtraBytesWithinTheirBounds) {
  const HWND window = Create("w", WS_POPUP, {0, 0, 10, 10});
  // The fixture keeps its own pointer in GWL_USERDATA; the 16 extra bytes are free.
  EXPECT_EQ(SetWindowLongPtrW(window, 8, LONG_PTR(0x123456789A)), 0);
  EXPECT_EQ(GetWindowLongPtrW(window, 8), LONG_PTR(0x123456789A));
  // The lower four of the eight bytes just stored.
  EXPECT_EQ(GetWindowLongW(window, 8), LONG(0x3456789A));
  // Offset 12 is the upper half of the value stored at 8, so the previous value is 0x12. The write
  // ends exactly at byte 16.
  EXPECT_EQ(SetWindowLongW(window, 12, -2), LONG(0x12));
  EXPECT_EQ(GetWindowLongW(window, 12), -2);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetWindowLongPtrW(window, 9), 0);  // would read past the 16 bytes
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), 0);  // a pointer does not fit 32 bits
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // Negative indexes are never offsets, so one that matches no GWL_ constant is refused.
  EXPECT_EQ(GetWindowLongW(window, -100), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);

  SetWindowLongPtrW(window, GWLP_ID, 42);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_ID), 42);
  // A procedure put in place of the class's one gets the window's messages from then on.
  static int replacedCalls = 0;
  // A lambda must capture nothing to convert to a WNDPROC, which is why the counter is static.
  const WNDPROC replacement = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return ++replacedCalls; };
  const LONG_PTR original = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replacement));
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 1);
  SetWindowLongPtrW(window, GWLP_WNDPROC, original);
  // The 0 comes from the restored procedure; the replacement would have answered 2.
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
  EXPECT_EQ(replacedCalls, 1);
}
