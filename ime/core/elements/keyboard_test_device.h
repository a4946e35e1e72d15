#pragma once
// For tests of the elements, the panels and the gesture tracker: a device of its own on a virtual
// clock, with a portrait screen that makes the layout unit `unit`, a keyboard window that records
// the timers and paints it gets, and a plain element to press.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ime/core/config/config_store.h"
#include "ime/core/elements/ui_element.h"
#include "platform/clock/real_clock.h"
#include "platform/clock/virtual_clock.h"
#include "platform/screen/screen.h"
#include "platform/testing/temp_device_root.h"
#include "platform/windows/window_host.h"
#include "platform/windows/windows.h"

class KeyboardTestDevice {
 public:
  // The device's screen is 240 x 320 pixels per unit, portrait.
  explicit KeyboardTestDevice(int unit, std::uint64_t clockStart = 1000)
      : clock_(std::make_shared<VirtualClock>(clockStart)),
        saved_(ConfigStore::Instance()->Settings),
        savedSentenceSlots_(ConfigStore::Instance()->SentenceSlots),
        savedCommandSlots_(ConfigStore::Instance()->CommandSlots) {
    InstallClock(clock_);
    EXPECT_TRUE(ConfigureScreen(kUnitWidth * unit, kUnitHeight * unit, 0));
    ConfigStore& config = Config();
    config.ShorterSide = kUnitWidth * unit;
    config.LongerSide = kUnitHeight * unit;
    config.WideScreen = false;

    const WNDCLASSW windowClass{0, &Procedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, kClass};
    EXPECT_NE(RegisterClassW(&windowClass), 0);
    window_ = CreateWindowExW(0, kClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, kUnitWidth * unit,
                              kUnitHeight * unit, nullptr, nullptr, nullptr, this);
    DispatchPendingMessages();
    paints_.clear();
  }

  ~KeyboardTestDevice() {
    DestroyWindow(window_);
    UnregisterClassW(kClass, nullptr);
    Config().Settings = saved_;
    Config().SentenceSlots = savedSentenceSlots_;
    Config().CommandSlots = savedCommandSlots_;
    ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0);
    InstallClock(std::make_shared<RealClock>());
  }

  KeyboardTestDevice(const KeyboardTestDevice&) = delete;
  KeyboardTestDevice& operator=(const KeyboardTestDevice&) = delete;

  static ConfigStore& Config() { return *ConfigStore::Instance(); }
  VirtualClock& Clock() { return *clock_; }
  HWND Window() const { return window_; }

  // Every WM_TIMER of the window goes here, after it is recorded.
  std::function<void(HWND, UINT)> onTimer;
  std::vector<UINT> TakeTimerTicks() { return std::exchange(ticks_, {}); }
  // The update rectangles of the window's paints.
  std::vector<RECT> TakePaints() { return std::exchange(paints_, {}); }

 private:
  static constexpr int kUnitWidth = 240;
  static constexpr int kUnitHeight = 320;
  static constexpr const char16_t* kClass = u"Keyboard Test Window";

  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return 0;
    }
    auto* device = reinterpret_cast<KeyboardTestDevice*>(GetWindowLongPtrW(window, GWL_USERDATA));
    if (!device) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_TIMER) {
      device->ticks_.push_back(static_cast<UINT>(wParam));
      if (device->onTimer) device->onTimer(window, static_cast<UINT>(wParam));
      return 0;
    }
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      device->paints_.push_back(paint.rcPaint);
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  TempDeviceRoot root_{"keyboard"};
  std::shared_ptr<VirtualClock> clock_;
  // What the tests change in the process-wide settings comes back for the next test.
  HeldSettings saved_;
  decltype(ConfigStore::SentenceSlots) savedSentenceSlots_;
  decltype(ConfigStore::CommandSlots) savedCommandSlots_;
  HWND window_ = nullptr;
  std::vector<UINT> ticks_;
  std::vector<RECT> paints_;
};

// An element at a fixed rectangle with an element code, answering `key` to every gesture and
// recording the gestures it was asked about.
class TestElement : public UiElement {
 public:
  TestElement(KeyboardHost* host, RECT rect, int code = 0, KeyObject* key = nullptr)
      : UiElement(host), code_(code), key_(key) {
    rect_ = rect;
  }

  void OnPointerMove(HWND, int, int) override {}
  void OnPointerUp(HWND, int, int) override {}
  void OnPointerDown(HWND, int, int) override {}
  void OnTimer(HWND, UINT) override {}
  void Paint(HWND, HDC, const RECT*) override {}
  void Layout(int, int, int) override {}
  int KeyCode() override { return code_; }
  KeyObject* OnAction(int result, int) override {
    actions.push_back(result);
    return key_;
  }

  std::vector<int> actions;

 private:
  int code_;
  KeyObject* key_;
};

inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
