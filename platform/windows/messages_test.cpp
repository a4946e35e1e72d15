/*
 * Checks the message loop from the outside: nesting of sent messages, the order the queue gives
 * things out, filters, painting and waiting. The tests create windows, cause messages and compare
 * the log of what each window received, calling TakeLog beforehand to throw away entries from the
 * setup. Most waits run on a virtual clock that jumps ahead, so long timers cost no real time; one
 * test installs the real clock instead.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/windows/test_windows.h"

using Log = std::vector<std::string>;

TEST_F(WindowsTest, SendMessageRunsAtOnceAndNests) {
  const HWND bar = Create("bar", WS_POPUP, {0, 0, 10, 10}, nullptr, 0,
                          [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                            if (message == WM_USER) return LRESULT(wParam * 10);
                            return std::nullopt;
                          });
  const HWND main = Create("main", WS_POPUP, {0, 0, 10, 10}, nullptr, 0,
                           [&](HWND self, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                             if (message != WM_USER + 1) return std::nullopt;
                             // Asks another window, then itself again, while still handling this one.
                             const LRESULT fromBar = SendMessageW(bar, WM_USER, wParam, 0);
                             const LRESULT fromSelf =
                                 wParam > 1 ? SendMessageW(self, WM_USER + 1, wParam - 1, 0) : 0;
                             return fromBar + fromSelf;
                           });
  // Drops what creating the windows logged, so the comparison below starts at the first send.
  TakeLog();
  // The calls nest with wParam 3, 2 and 1, and bar answers ten times each value. Every call to
  // main asks bar before itself, so the two names alternate in the log.
  EXPECT_EQ(SendMessageW(main, WM_USER + 1, 3, 0), 30 + 20 + 10);
  EXPECT_EQ(TakeLog(),
            (Log{"main:user1", "bar:user0", "main:user1", "bar:user0", "main:user1", "bar:user0"}));
}

TEST_F(WindowsTest, TheQueueGivesPostedMessagesThenQuitThenPaintsThenTimers) {
  const HWND main = Create("main", WS_POPUP | WS_VISIBLE, {0, 0, 240, 144});
  SetTimer(main, 5, 10, nullptr);
  // Makes the timer due before anything is posted, so its last place comes from the queue's order
  // and not from its time.
  clock_->Sleep(10);
  PostMessageW(main, WM_USER + 1, 0, 0);
  PostMessageW(main, WM_USER + 2, 0, 0);
  TakeLog();
  MSG message{};
  std::vector<std::string> order;
  // Dispatching inside the loop matters: the default procedure validates the paint, and without
  // that the fourth message would be the paint again instead of the timer. The limit of four stops
  // before a call that would have to wait.
  for (int i = 0; i < 4 && GetMessageW(&message, nullptr, 0, 0); ++i) {
    order.push_back(MessageName(message.message));
    DispatchMessageW(&message);
  }
  EXPECT_EQ(order, (Log{"user1", "user2", "paint", "timer"}));
  // The last message taken is the timer's, and its wParam is the timer's id.
  EXPECT_EQ(message.wParam, 5u);

  PostMessageW(main, WM_USER + 3, 0, 0);
  PostQuitMessage(3);
  InvalidateRect(main, nullptr, FALSE);
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 3);
  // The quit comes out although the window has a paint due, and GetMessageW still fills in the
  // message when it returns FALSE.
  EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 3u);
  DispatchPendingMessages();  // the paint still waits after the quit
  // user3 is not in the log because it was taken from the queue but never dispatched.
  EXPECT_EQ(TakeLog(), (Log{"main:user1", "main:user2", "main:paint", "main:timer", "main:paint"}));
}

TEST_F(WindowsTest, PeekFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  // None of the three windows is visible, so no paint is due and the last peek can find the queue
  // empty.
  const HWND host = Create("host", WS_POPUP, {0, 0, 240, 320});
  const HWND main = Create("main", WS_CHILD, {0, 0, 240, 144}, host);
  const HWND other = Create("other", WS_POPUP, {0, 0, 10, 10});
  PostMessageW(other, WM_USER, 0, 0);
  PostMessageW(main, WM_USER + 7, 0, 0);
  MSG message{};
  // The message for `other` is older, but it fails the window filter and is passed over.
  ASSERT_TRUE(PeekMessageW(&message, host, 0, 0, PM_NOREMOVE));  // a child's message is its parent's too
  EXPECT_EQ(message.hwnd, main);
  // The two waiting messages lie just outside the range, one at WM_USER and one at WM_USER + 7.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_USER + 1, WM_USER + 6, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER + 7, WM_USER + 7, PM_REMOVE));
  EXPECT_EQ(message.hwnd, main);
  // The older message kept its place while the later one was taken out from behind it.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, other);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(TranslateMessage(&message));
}

TEST_F(WindowsTest, DefaultProcedureValidatesThePaintItIsGiven) {
  const HWND main = Create("main", WS_POPUP | WS_VISIBLE, {0, 0, 240, 144});
  TakeLog();
  DispatchPendingMessages();
  EXPECT_EQ(TakeLog(), (Log{"main:paint"}));  // once: the default procedure validated it
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  // Sent, not posted, so the default procedure has destroyed the window by the time the call
  // returns.
  EXPECT_EQ(SendMessageW(main, WM_CLOSE, 0, 0), 0);
  EXPECT_FALSE(IsWindow(main));
}

// Follows one update rectangle through growing, shrinking and painting. The handler copies out
// what BeginPaint reports, so the area and the erase flag can be checked after the dispatch.
TEST_F(WindowsTest, PaintHandsOutTheUnionOfWhatWasInvalidated) {
  RECT painted{};
  BOOL erase = FALSE;
  const HWND main = Create("main", WS_POPUP | WS_VISIBLE, {0, 0, 240, 144}, nullptr, 0,
                           [&](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                             if (message != WM_PAINT) return std::nullopt;
                             PAINTSTRUCT paint{};
                             BeginPaint(self, &paint);
                             painted = paint.rcPaint;
                             erase = paint.fErase;
                             EndPaint(self, &paint);
                             return 0;
                           });
  DispatchPendingMessages();
  EXPECT_EQ(painted, (RECT{0, 0, 240, 144}));
  EXPECT_TRUE(erase);  // shown: everything, with the background

  const RECT key{10, 10, 58, 46}, candidate{100, 0, 140, 30}, beyond{200, 100, 400, 400};
  InvalidateRect(main, &key, FALSE);
  InvalidateRect(main, &candidate, FALSE);
  InvalidateRect(main, &beyond, FALSE);  // cut at the window's edge
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(main, &update, FALSE));
  // The last rectangle is cut to {200, 100, 240, 144}. The union then takes its left from `key`,
  // its top from `candidate`, and its right and bottom from the cut one.
  EXPECT_EQ(update, (RECT{10, 0, 240, 144}));
  // Its overlap with the update is {10, 100, 240, 144}, the full width down to the bottom edge, so
  // the update's bottom moves up to 100.
  const RECT bottomBand{0, 100, 240, 144};
  ValidateRect(main, &bottomBand);  // a full band off one edge shrinks the update
  const RECT hole{50, 20, 60, 30};
  ValidateRect(main, &hole);  // a hole inside keeps it whole
  DispatchPendingMessages();
  EXPECT_EQ(painted, (RECT{10, 0, 240, 100}));
  // The first paint cleared the erase flag, and the three later invalidations passed FALSE.
  EXPECT_FALSE(erase);
  EXPECT_FALSE(GetUpdateRect(main, &update, FALSE));
}

TEST_F(WindowsTest, UpdateWindowPaintsBeforeReturningOnlyWhenSomethingIsInvalid) {
  const HWND main = Create("main", WS_POPUP | WS_VISIBLE, {0, 0, 240, 144});
  const HWND hidden = Create("hidden", WS_POPUP, {0, 0, 240, 144});
  DispatchPendingMessages();
  TakeLog();
  // Nothing is logged for either window: main was validated by the dispatch above, and the other
  // has an update but is not visible.
  UpdateWindow(main);
  InvalidateRect(hidden, nullptr, FALSE);
  UpdateWindow(hidden);
  EXPECT_TRUE(TakeLog().empty());
  InvalidateRect(main, nullptr, FALSE);
  // These markers show that the paint ran inside UpdateWindow, with no message loop in between.
  log_.push_back("before");
  UpdateWindow(main);
  log_.push_back("after");
  EXPECT_EQ(TakeLog(), (Log{"before", "main:paint", "after"}));
}

TEST_F(WindowsTest, RedrawWindowInvalidatesChildrenAndPaintsNow) {
  const HWND letter = Create("letter", WS_POPUP | WS_VISIBLE, {0, 150, 50, 170});
  const HWND part = Create("part", WS_CHILD | WS_VISIBLE, {10, 0, 20, 20}, letter);
  DispatchPendingMessages();
  TakeLog();
  const RECT right{15, 0, 50, 20};
  RedrawWindow(letter, &right, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  RECT update{};
  GetUpdateRect(part, &update, FALSE);
  // The child starts at x 10 in its parent, so 15 to 50 becomes 5 to 40, and its own width of 10
  // cuts that to 5 to 10.
  EXPECT_EQ(update, (RECT{5, 0, 10, 20}));
  // Without RDW_ALLCHILDREN only the parent is painted; the child's update from the first call
  // stays pending.
  RedrawWindow(letter, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(TakeLog(), (Log{"letter:paint"}));
}

TEST_F(WindowsTest, IdleWaitOnTheVirtualClockSkipsToTheNextTimer) {
  const HWND main = Create("main", WS_POPUP, {0, 0, 240, 144});
  SetTimer(main, 62194, 30000, nullptr);
  const DWORD start = GetTickCount();
  MSG message{};
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.wParam, 62194u);
  // The message is stamped when it is taken, after the clock has moved on by the whole period.
  EXPECT_EQ(message.time - start, 30000u);
}

TEST_F(WindowsTest, AMessagePostedFromAnotherThreadWakesTheLoop) {
  const HWND main = Create("main", WS_POPUP, {0, 0, 240, 144});
  // The test holds whichever thread is faster: a message already posted is found on the first
  // look, a later one ends the wait.
  std::thread poster([main] { PostMessageW(main, WM_USER + 4, 0, 0); });
  MSG message{};
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  poster.join();
  EXPECT_EQ(message.message, WM_USER + 4);
  EXPECT_EQ(message.hwnd, main);
}

TEST_F(WindowsTest, OnRealTimeTheLoopSleepsUntilATimerIsDue) {
  InstallClock(std::make_shared<RealClock>());
  const HWND main = Create("main", WS_POPUP, {0, 0, 240, 144});
  const DWORD start = GetTickCount();
  SetTimer(main, 3, 20, nullptr);
  MSG message{};
  ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_TIMER);
  // Only a lower bound, since a real sleep may run over. The start is read before SetTimer, so the
  // full 20 is always inside the measured span.
  EXPECT_GE(GetTickCount() - start, 20u);
}
