/*
 * Drives timers on a virtual clock and compares the ticks, written as "id@ms", with the exact
 * times expected. Advancing the clock runs the ticks that fall due on the way, whereas Sleep only
 * lets time pass. TimerWindow records the ticks for the fixture's tests, while the test of the
 * tick count's wrap brings its own class and clock.
 */
#include <gtest/gtest.h>

#include "platform/windows/test_windows.h"

using Log = std::vector<std::string>;

namespace {

class TimersTest : public WindowsTest {
 protected:
  // A window that logs "id@ms" for every tick, ms counted from the test's start.
  HWND TimerWindow(const std::string& name, std::function<void(HWND, UINT_PTR)> onTick = {}) {
    // The handler keeps `this` and a copy of onTick, so it can log into the fixture for as long as
    // the window lives.
    return Create(name, WS_POPUP, {0, 0, 10, 10}, nullptr, 0,
                  [this, onTick](HWND self, UINT message, WPARAM id, LPARAM) -> std::optional<LRESULT> {
                    if (message != WM_TIMER) return std::nullopt;
                    ticks_.push_back(std::to_string(id) + "@" + std::to_string(GetTickCount() - start_));
                    if (onTick) onTick(self, id);
                    return 0;
                  });
  }
  void SetUp() override {
    WindowsTest::SetUp();
    // Read after the base SetUp, which installs the virtual clock the ticks are measured on.
    start_ = GetTickCount();
  }
  DWORD start_ = 0;
  Log ticks_;
};

}  // namespace

TEST_F(TimersTest, ATimerRepeatsUntilKilledAndARepeatCanChangeItsPeriod) {
  // A held key: one repeat after 500 ms, then every 50 ms.
  const HWND pad = TimerWindow("pad", [](HWND self, UINT_PTR id) {
    KillTimer(self, id);
    SetTimer(self, id, 50, nullptr);
  });
  SetTimer(pad, 1, 500, nullptr);
  clock_->Advance(499);
  EXPECT_TRUE(ticks_.empty());
  // 499 + 151 is 650, and a tick due exactly at the end of an advance still fires, which gives
  // four ticks.
  clock_->Advance(151);
  EXPECT_EQ(ticks_, (Log{"1@500", "1@550", "1@600", "1@650"}));
  EXPECT_TRUE(KillTimer(pad, 1));
  clock_->Advance(1000);
  EXPECT_EQ(ticks_.size(), 4u);
  // The timer is already gone, so there is nothing left to kill.
  EXPECT_FALSE(KillTimer(pad, 1));
}

TEST_F(TimersTest, SettingTheSameIdAgainStartsItAfresh) {
  const HWND main = TimerWindow("main");
  SetTimer(main, 61423, 1000, nullptr);
  clock_->Advance(700);
  // Set again at 700, the timer loses its tick at 1000 and is next due at 700 + 1000 = 1700.
  EXPECT_EQ(SetTimer(main, 61423, 1000, nullptr), 61423u);
  clock_->Advance(1000);
  clock_->Advance(1000);
  EXPECT_EQ(ticks_, (Log{"61423@1700", "61423@2700"}));
}

TEST_F(TimersTest, AJumpFiresEveryDueTimerInOrderAcrossWindows) {
  const HWND main = TimerWindow("main");
  const HWND tip = TimerWindow("tip");
  SetTimer(main, 62194, 30000, nullptr);
  SetTimer(tip, 63332, 3000, nullptr);
  SetTimer(main, 39423, 20, nullptr);
  clock_->Advance(30000);
  EXPECT_EQ(std::count(ticks_.begin(), ticks_.end(), "62194@30000"), 1);
  // 30000 / 3000 gives 10 ticks, and 30000 / 20 gives the 1500 below.
  EXPECT_EQ(std::count_if(ticks_.begin(), ticks_.end(), [](auto& t) { return t.starts_with("63332@"); }), 10);
  EXPECT_EQ(std::count_if(ticks_.begin(), ticks_.end(), [](auto& t) { return t.starts_with("39423@"); }),
            1500);
  EXPECT_EQ(ticks_[0], "39423@20");
  // By 2980 the 20 ms timer has ticked 149 times, filling places 0 to 148, so the tie at 3000
  // begins at place 149.
  EXPECT_EQ(ticks_[149], "63332@3000");  // at 3000 the tip's timer was set before the animation's
  EXPECT_EQ(ticks_[150], "39423@3000");
  EXPECT_EQ(ticks_.back(), "39423@30000");  // ties go in the order the timers were set
  // All three timers are due at 30000, and the one set first comes first of the last three.
  EXPECT_EQ(ticks_[ticks_.size() - 3], "62194@30000");
}

TEST_F(TimersTest, ATimerLateBehindASleepTicksOnceAndTheDestroyedWindowsTimersDie) {
  const HWND main = TimerWindow("main");
  const HWND popup = TimerWindow("popup");
  SetTimer(main, 3, 500, nullptr);
  SetTimer(popup, 5, 500, nullptr);
  Sleep(2000);  // nothing runs while the thread sleeps
  EXPECT_TRUE(ticks_.empty());
  // The popup's timer is overdue as well, but its window goes before any message is dispatched, so
  // its tick is never seen.
  DestroyWindow(popup);
  DispatchPendingMessages();
  // The ticks missed at 500, 1000 and 1500 are not made up: one tick comes at 2000, and the next a
  // full period later.
  EXPECT_EQ(ticks_, (Log{"3@2000"}));
  clock_->Advance(500);
  EXPECT_EQ(ticks_, (Log{"3@2000", "3@2500"}));
}

TEST(TimersOnTheWrap, TicksCountAcrossTheThirtyTwoBitWrap) {
  // Its own fixture start: the clock begins just before GetTickCount wraps.
  InstallClock(std::make_shared<VirtualClock>(0xFFFFFF00u));
  // Static because the window procedure is a plain function pointer, and a lambda used as one
  // cannot capture.
  static std::vector<DWORD> ticks;
  const WNDCLASSW windowClass{0,
                              [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                                if (message == WM_TIMER) ticks.push_back(GetTickCount());
                                return DefWindowProcW(window, message, wParam, lParam);
                              },
                              0,
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              u"Wrap"};
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  const HWND main =
      CreateWindowExW(0, u"Wrap", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const DWORD start = GetTickCount();
  SetTimer(main, 1, 0x80, nullptr);
  // The cast is needed to reach Advance on the installed clock.
  std::static_pointer_cast<VirtualClock>(CurrentClock())->Advance(0x200);
  // From 0xFFFFFF00 in steps of 0x80, the second tick lands exactly on the wrap and reads 0.
  EXPECT_EQ(ticks, (std::vector<DWORD>{0xFFFFFF80u, 0x0u, 0x80u, 0x100u}));
  // Unsigned subtraction carries across the wrap: 0x100 - 0xFFFFFF00 is 0x200 in 32 bits.
  EXPECT_EQ(ticks.back() - start, 0x200u);
  DestroyWindow(main);
  UnregisterClassW(u"Wrap", nullptr);
  InstallClock(std::make_shared<RealClock>());
}

TEST_F(TimersTest, ACallbackTimerCallsItsCallbackAndShortPeriodsAreRaised) {
  static int calls = 0;
  const HWND main = TimerWindow("main");
  // A period of 0 is raised to USER_TIMER_MINIMUM, so three times that minimum brings exactly
  // three calls.
  SetTimer(main, 9, 0, [](HWND, UINT message, UINT_PTR id, DWORD) {
    if (message == WM_TIMER && id == 9) ++calls;
  });
  clock_->Advance(USER_TIMER_MINIMUM * 3);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(ticks_.empty());  // the callback took the ticks, not the window
  // A forged tick naming a callback that is no timer's is not called.
  const MSG forged{main, WM_TIMER, 9, reinterpret_cast<LPARAM>(&calls), 0, {}};
  DispatchMessageW(&forged);
  EXPECT_EQ(calls, 3);
}
