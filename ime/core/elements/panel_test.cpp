/*
 * Runs the panel code with test keys, a mock host and a device whose clock the tests advance.
 * Pointer helpers feed a pad, timer ticks come back to it through the device, and each key the
 * host receives lands in sent_, while the test keys record which gesture results they were asked
 * for. The cases cover repeats, slides, empty cells, halves, side switching and the panel list.
 */
#include "ime/core/elements/panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "ime/core/config/settings_key.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/host/mock_keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/skin/feedback_recorder.h"
#include "platform/registry/registry.h"

using testing::_;
using testing::NiceMock;
using testing::Return;

namespace {

// A key of the pad's grid, placed by its cell one row below the window's top (the candidate
// bar's row), as the pads place their keys.
class GridKey : public TestElement {
 public:
  GridKey(KeyboardHost* host, int cell, int code, KeyObject* key) : TestElement(host, {}, code, key) {
    // Inside the constructor the virtual Layout resolves to GridKey's own, so the rectangle is set
    // at once.
    SetPosition(cell);
  }
  void Layout(int, int, int) override {
    GridCellRect(&rect_, position_);
    OffsetRect(&rect_, 0, KeyboardTestDevice::Config().RowHeight());
  }
};

// A pad with a letter key in cell 6 and, when asked, its six side controls (the space control
// first) on their right-hand cells.
class TestPad : public Panel {
 public:
  TestPad(KeyboardHost* host, KeyObject* key, bool withSideControls) : Panel(host) {
    letter = new GridKey(host, 6, 0, key);
    AddChild(letter);
    // Without side controls the sixth stays null, which makes SetSide return early and leaves the
    // first five in cell 0.
    const int sideCount = withSideControls ? kSideControlCount : kSideControlCount - 1;
    for (int i = 0; i < sideCount; ++i) {
      sideControls_[i] = new GridKey(host, 0, i == 0 ? elementcode::kSpaceKey : 0, key);
      AddChild(sideControls_[i]);
    }
    SetSide(false, false);
  }

  UiElement* Space() const { return sideControls_[0]; }
  // A missing control reads as -1, so an incomplete pad gives 0, 0, 0, 0, 0, -1.
  std::array<int, kSideControlCount> SideCells() const {
    std::array<int, kSideControlCount> cells{};
    for (int i = 0; i < kSideControlCount; ++i)
      cells[i] = sideControls_[i] ? sideControls_[i]->Position() : -1;
    return cells;
  }

  GridKey* letter;
};

using Cells = std::array<int, Panel::kSideControlCount>;
const Cells kRightHand{14, 4, 0, 9, 5, 10};
const Cells kMirrored{10, 0, 4, 5, 9, 14};

class PanelTest : public testing::Test {
 protected:
  PanelTest() {
    HKEY key;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ON_CALL(host_, Window()).WillByDefault(Return(device_.Window()));
    // With an active engine the halves rule is off, so a tap counts as a tap on either half of a
    // key.
    ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(true));
    ON_CALL(host_, OnKey(_, _, _)).WillByDefault([this](KeyObject* key, int, int) { sent_.push_back(key); });
    // Ticks reach only pad_; a key held on another pad would not repeat here.
    device_.onTimer = [this](HWND window, UINT id) { pad_.OnTimer(window, id); };
    device_.Clock().Advance(1000);
  }

  static POINT CentreOf(UiElement& element) {
    RECT rect;
    element.GetRect(&rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  static POINT CentreOfCell(int cell) {
    RECT rect;
    GridCellRect(&rect, cell);
    return {(rect.left + rect.right) / 2,
            (rect.top + rect.bottom) / 2 + KeyboardTestDevice::Config().RowHeight()};
  }

  void Down(Panel& pad, POINT point) { pad.OnPointerDown(device_.Window(), point.x, point.y); }
  void Move(Panel& pad, POINT point) { pad.OnPointerMove(device_.Window(), point.x, point.y); }
  void Up(Panel& pad, POINT point) { pad.OnPointerUp(device_.Window(), point.x, point.y); }
  std::size_t TakeSentCount() { return std::exchange(sent_, {}).size(); }

  KeyboardTestDevice device_{1};
  FeedbackRecorder feedback_;
  NiceMock<MockKeyboardHost> host_;
  LetterKey key_{u'7', u"7", kCharacterKeyFlags};
  // Declared after host_ and key_, which it points to, so that it is destroyed before them.
  TestPad pad_{&host_, &key_, true};
  std::vector<KeyObject*> sent_;
};

TEST_F(PanelTest, AHeldKeyRepeatsAfterHalfASecondEveryFiftyMilliseconds) {
  const POINT point = CentreOf(*pad_.letter);
  Down(pad_, point);
  EXPECT_EQ(feedback_.Played(kKeySound), 1u);
  EXPECT_TRUE(pad_.letter->IsPressed());
  // Milliseconds since the press, and the keys sent by then.
  const std::pair<int, std::size_t> schedule[] = {{499, 0}, {500, 1}, {549, 1}, {550, 2}, {600, 3}};
  int elapsed = 0;
  for (const auto& [time, keys] : schedule) {
    // Advances by the difference to the previous entry: 499, 1, 49, 1 and 50 ms.
    device_.Clock().Advance(time - std::exchange(elapsed, time));
    EXPECT_EQ(sent_.size(), keys) << time << " ms";
  }
  EXPECT_EQ(sent_, (std::vector<KeyObject*>{&key_, &key_, &key_}));
  sent_.clear();
  Up(pad_, point);
  // The release is a tap of its own, even after three repeats, so the key is sent four times in
  // all.
  EXPECT_EQ(TakeSentCount(), 1u);
  EXPECT_FALSE(pad_.letter->IsPressed());
  device_.Clock().Advance(1000);
  EXPECT_EQ(TakeSentCount(), 0u);
  EXPECT_EQ(pad_.letter->actions, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PanelTest, ASlideStopsTheRepeatAndSendsTheKeyOfTheSlide) {
  const POINT point = CentreOf(*pad_.letter);
  Down(pad_, point);
  device_.Clock().Advance(550);
  // Moving 30 pixels down leaves the tap box, so the tracker reports a change and OnGestureChange
  // kills the timer.
  Move(pad_, {point.x, point.y + 30});
  device_.Clock().Advance(1000);
  Up(pad_, {point.x, point.y + 30});
  // Two repeats, at 500 and 550 ms, and the slide on release; the 1000 ms of holding after the
  // move add none.
  EXPECT_EQ(TakeSentCount(), 3u);
  EXPECT_EQ(pad_.letter->actions, (std::vector<int>{0, 0, 7}));
}

TEST_F(PanelTest, APressOnNoKeySendsNothingAndArmsNoTimer) {
  // Cell 7 holds neither the letter, in cell 6, nor a side control.
  const POINT between = CentreOfCell(7);
  Down(pad_, between);
  device_.Clock().Advance(1500);
  Up(pad_, between);
  EXPECT_EQ(TakeSentCount(), 0u);
  EXPECT_TRUE(device_.TakeTimerTicks().empty());
}

TEST_F(PanelTest, TheSpaceControlIsTappedWholeWhileOtherKeysSplitInHalves) {
  // Both conditions of HalvesRuleApplies are needed: no active engine and FullQwerty at 0.
  ON_CALL(host_, HasActiveEngine()).WillByDefault(Return(false));
  KeyboardTestDevice::Config().Settings.FullQwerty = 0;
  // The cast gives both pointers one type, which the braced list needs.
  for (UiElement* key : {pad_.Space(), static_cast<UiElement*>(pad_.letter)}) {
    const POINT leftHalf{CentreOf(*key).x - 5, CentreOf(*key).y};
    Down(pad_, leftHalf);
    Up(pad_, leftHalf);
  }
  EXPECT_EQ(static_cast<GridKey*>(pad_.Space())->actions, std::vector<int>{0});
  // The same press 5 pixels left of centre is result 2, the left slide, on the letter, and 0, a
  // tap, on the space control.
  EXPECT_EQ(pad_.letter->actions, std::vector<int>{2});
}

TEST_F(PanelTest, DraggingTheSpaceControlAcrossMirrorsTheSideControlsOfEveryPad) {
  TestPad other{&host_, &key_, true};
  TestPad incomplete{&host_, &key_, false};
  const Cells incompleteCells = incomplete.SideCells();
  ASSERT_EQ(pad_.SideCells(), kRightHand);

  Down(pad_, CentreOfCell(14));
  // Cell 12 lies between the corners, so nothing switches yet.
  Move(pad_, CentreOfCell(12));
  EXPECT_EQ(pad_.SideCells(), kRightHand);
  Move(pad_, CentreOfCell(10));
  Up(pad_, CentreOfCell(10));
  EXPECT_EQ(pad_.SideCells(), kMirrored);
  EXPECT_EQ(other.SideCells(), kMirrored);
  EXPECT_EQ(incomplete.SideCells(), incompleteCells);
  EXPECT_EQ(KeyboardTestDevice::Config().Settings.PadSideMirrored, 1);
  EXPECT_EQ(ReadSettingDword(kSettingPadSideMirrored), 1);
  EXPECT_EQ(TakeSentCount(), 0u);

  // The next press sends its key again; dragging back restores the right-hand side.
  Down(other, CentreOfCell(10));
  Up(other, CentreOfCell(10));
  // The broadcast moved this pad without blocking it, so its space control, now in cell 10, sends
  // its key.
  EXPECT_EQ(TakeSentCount(), 1u);
  Down(other, CentreOfCell(10));
  Move(other, CentreOfCell(14));
  Up(other, CentreOfCell(14));
  EXPECT_EQ(pad_.SideCells(), kRightHand);
  EXPECT_EQ(other.SideCells(), kRightHand);
  EXPECT_EQ(ReadSettingDword(kSettingPadSideMirrored), 0);
  EXPECT_EQ(TakeSentCount(), 0u);
}

TEST_F(PanelTest, APanelIsListedFromConstructionToDestruction) {
  auto other = std::make_unique<TestPad>(&host_, &key_, true);
  const auto listed = [](const Panel* panel) { return std::ranges::count(PanelList(), panel); };
  EXPECT_EQ(listed(&pad_), 1);
  EXPECT_EQ(listed(other.get()), 1);
  // Kept only to be compared with the list entries; it is not dereferenced.
  const Panel* gone = other.get();
  other.reset();
  EXPECT_EQ(listed(gone), 0);
  Panel::BroadcastSide(true, nullptr);  // reaches only the living
  EXPECT_EQ(pad_.SideCells(), kMirrored);
}

}  // namespace
