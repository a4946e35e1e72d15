/*
 * Drives a panel through its pointer methods and collects the keys that reach the host. The
 * helpers turn a cell number into a window point, press, move and release there, and the mock's
 * OnKey appends to `sent_`. Timer callbacks of the test device go to the panel pressed last, which
 * is how held keys repeat. Tests read the record with TakeSent, which also empties it for the next
 * step.
 */
#pragma once
// For tests of the pads and the symbol pad: a test device (at unit 1 unless asked), a mock controller that
// records what every key sent (keys made for one call die with it), and taps, slides and holds on
// grid cells.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ime/core/config/settings_key.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/elements/panel.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/key_object.h"
#include "platform/registry/registry.h"

struct SentKey {
  int code;
  std::u16string label;
  // Not owned: it may be followed only while the pad that sent the key, or a static key, is alive.
  // Comparison leaves it out, so expected values can be written with Sent, which sets null.
  KeyObject* key;

  bool operator==(const SentKey& other) const { return code == other.code && label == other.label; }
};
inline std::ostream& operator<<(std::ostream& out, const SentKey& key) {
  out << key.code << " \"";
  // Characters outside ASCII print as "?", so two different labels can look alike in a failure
  // message.
  for (char16_t c : key.label) out << (c < 128 ? static_cast<char>(c) : '?');
  return out << "\"";
}
inline SentKey Sent(int code, std::u16string label) { return {code, std::move(label), nullptr}; }

class PadTest : public ::testing::Test {
 protected:
  explicit PadTest(int unit = 1) : device_(unit) {
    HKEY key;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The settings belong to the device's shared configuration, so each test starts again from the
    // defaults. A test that wants other values must set them before it builds its pad, since the
    // pad reads the side setting in its constructor.
    Settings() = HeldSettings{};
    using ::testing::_;
    using ::testing::Return;
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    ON_CALL(host_, OneShotFlags()).WillByDefault(Return(oneShotFlags_));
    ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int) {
      sent_.push_back({key->KeyCode(), std::u16string(key->Label()), key});
    });
    device_.onTimer = [this](HWND window, UINT id) {
      // The target stays set after a release, so a panel must outlive any clock advance that can
      // still fire its timers.
      if (timerTarget_ != nullptr) timerTarget_->OnTimer(window, id);
    };
  }

  static HeldSettings& Settings() { return KeyboardTestDevice::Config().Settings; }

  // The centre of a grid cell in window coordinates (the grid starts one row down).
  static POINT CentreOfCell(int cell) {
    RECT rect;
    GridCellRect(&rect, cell);
    // Adds the same row height that KeyButton::Layout does, but no landscape offset.
    return {(rect.left + rect.right) / 2,
            (rect.top + rect.bottom) / 2 + KeyboardTestDevice::Config().RowHeight()};
  }

  void Down(UiElement& panel, POINT point) {
    // Set before the press, so that timers started by it already have a target.
    timerTarget_ = &panel;
    panel.OnPointerDown(device_.Window(), point.x, point.y);
  }
  void Move(UiElement& panel, POINT point) { panel.OnPointerMove(device_.Window(), point.x, point.y); }
  void Up(UiElement& panel, POINT point) { panel.OnPointerUp(device_.Window(), point.x, point.y); }
  void Tap(UiElement& panel, int cell) {
    Down(panel, CentreOfCell(cell));
    Up(panel, CentreOfCell(cell));
  }
  void SlideDown(UiElement& panel, int cell) {
    const POINT start = CentreOfCell(cell);
    // Far enough below the centre for the panel to take the move as a slide down.
    const POINT end{start.x, start.y + 30};
    Down(panel, start);
    Move(panel, end);
    Up(panel, end);
  }

  std::vector<SentKey> TakeSent() { return std::exchange(sent_, {}); }

  KeyboardTestDevice device_;
  ::testing::NiceMock<MockKeyboardHost> host_;
  int oneShotFlags_[2] = {};
  std::vector<SentKey> sent_;
  UiElement* timerTarget_ = nullptr;
};
