/*
 * Registers one window class for all test windows and sends each message through a single
 * procedure, which finds the TestWindow behind the handle, logs the message and offers it to the
 * handler. SetUp must run before Create, since Create needs the class. TearDown destroys the
 * windows before it unregisters the class. The operators at the end let test assertions compare
 * and print rectangles and points.
 */
#pragma once
// Test fixture: windows whose procedure a test writes as a lambda, on a virtual clock, with a
// shared log of what every window received ("name:message"), so the order across windows shows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/real_clock.h"
#include "platform/clock/virtual_clock.h"
#include "platform/windows/window_host.h"
#include "platform/windows/windows.h"

class WindowsTest : public testing::Test {
 protected:
  // Handles a message: a value to return it, none to pass it on to DefWindowProcW.
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  struct TestWindow {
    std::string name;
    WindowsTest* test;
    Handler handler;
    HWND handle = nullptr;
  };

  void SetUp() override {
    InstallClock(clock_);
    // Each window gets 16 extra bytes, and the class has no background brush.
    const WNDCLASSW windowClass{0, &Procedure, 0, 16, nullptr, nullptr, nullptr, nullptr, nullptr, kClass};
    ASSERT_NE(RegisterClassW(&windowClass), 0);
  }

  void TearDown() override {
    // Windows a test has already destroyed are still listed; DestroyWindow just returns FALSE for
    // them. The TestWindow objects stay alive meanwhile, as Procedure still uses them for
    // WM_DESTROY.
    for (auto& window : windows_) DestroyWindow(window->handle);
    DispatchPendingMessages();
    // Fails when a window of the class is still alive, so it also checks that the loop above got
    // rid of them all.
    EXPECT_TRUE(UnregisterClassW(kClass, nullptr));
    ReleaseCapture();
    InstallClock(std::make_shared<RealClock>());
  }

  HWND Create(const std::string& name, DWORD style, RECT rect, HWND parent = nullptr, DWORD exStyle = 0,
              Handler handler = {}) {
    // The window keeps a raw pointer to its TestWindow. Holding each one by unique_ptr keeps that
    // address fixed when the vector grows.
    windows_.push_back(std::make_unique<TestWindow>(TestWindow{name, this, std::move(handler)}));
    TestWindow* window = windows_.back().get();
    // WM_CREATE arrives inside this call, before `handle` is assigned, so a handler must use the
    // handle it is passed.
    window->handle = CreateWindowExW(exStyle, kClass, u"", style, rect.left, rect.top, rect.right - rect.left,
                                     rect.bottom - rect.top, parent, nullptr, nullptr, window);
    return window->handle;
  }

  // Replaces the handler of a window made by Create.
  void Handle(HWND handle, Handler handler) {
    for (auto& window : windows_) {
      if (window->handle == handle) window->handler = std::move(handler);
    }
  }

  // Empties the log as it returns it, so each call gives only what came since the last one.
  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

  static std::string MessageName(UINT message) {
    switch (message) {
      case WM_CREATE:
        return "create";
      case WM_DESTROY:
        return "destroy";
      case WM_SIZE:
        return "size";
      case WM_PAINT:
        return "paint";
      case WM_CLOSE:
        return "close";
      case WM_TIMER:
        return "timer";
      case WM_MOUSEMOVE:
        return "move";
      case WM_LBUTTONDOWN:
        return "down";
      case WM_LBUTTONUP:
        return "up";
      default:
        // WM_USER + 3 becomes "user3"; other messages without a name here appear as their number.
        return message >= WM_USER ? "user" + std::to_string(message - WM_USER) : std::to_string(message);
    }
  }

  static constexpr const char16_t* kClass = u"Test Window";
  // Starts at 1000 and not at zero, so tests measure time from their own start.
  std::shared_ptr<VirtualClock> clock_ = std::make_shared<VirtualClock>(1000);
  std::vector<std::string> log_;

 private:
  static LRESULT Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
      // The last argument of CreateWindowExW, the TestWindow, comes back here and is stored with
      // the window for all later messages.
      auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(handle, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(handle, GWL_USERDATA));
    // A message that comes before WM_CREATE has no TestWindow yet and is not logged.
    if (!window) return DefWindowProcW(handle, message, wParam, lParam);
    // Logged before the handler runs, so messages that the handler causes come after their cause.
    window->test->log_.push_back(window->name + ":" + MessageName(message));
    if (window->handler) {
      // Any value ends the handling here, 0 included; only an empty optional goes on to
      // DefWindowProcW.
      if (std::optional<LRESULT> result = window->handler(handle, message, wParam, lParam)) return *result;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
  }

  std::vector<std::unique_ptr<TestWindow>> windows_;
};

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& out, const POINT& p) {
  return out << "(" << p.x << "," << p.y << ")";
}
