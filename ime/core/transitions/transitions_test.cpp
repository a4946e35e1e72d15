#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/transitions/animation.h"
#include "ime/core/transitions/transition_player.h"
#include "platform/graphics/test_canvas.h"
#include "platform/windows/window_host.h"

namespace {

// Records the order of start and done calls across listeners; keeps what it is handed back.
struct RecordingListener final : TransitionListener {
  RecordingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void OnTransitionStart(Animation&) override { log.push_back(name + " start"); }
  void OnTransitionDone(std::unique_ptr<Animation> animation) override {
    log.push_back(name + " done");
    returned = std::move(animation);
  }
  std::string name;
  std::vector<std::string>& log;
  std::unique_ptr<Animation> returned;
};

// A slide over a strip that nothing painted; the test looks at where each frame reads.
std::unique_ptr<SlideAnimation> Slide(int direction) {
  const RECT panel{0, 0, 240, 160};
  return std::make_unique<SlideAnimation>(panel, nullptr, direction,
                                          std::make_unique<SlideOffsets>(panel, direction));
}

TEST(SlideAnimationTest, FramesOvershootTheNewPageAndTheLastLandsOnIt) {
  KeyboardTestDevice device(1);
  const auto leftward = Slide(0);
  EXPECT_EQ(leftward->SourceLeft(0), 50);
  EXPECT_EQ(leftward->SourceLeft(12), 246);
  EXPECT_EQ(leftward->SourceLeft(15), 240);
  const auto rightward = Slide(1);
  EXPECT_EQ(rightward->SourceLeft(0), 190);
  EXPECT_EQ(rightward->SourceLeft(12), -6);
  EXPECT_EQ(rightward->SourceLeft(15), 0);
}

// Paints each list as a solid colour: a list of one element is red, any other blue.
struct ColourPainter final : OffscreenPainter {
  void PaintOffscreen(HWND, HDC dc, RECT clip, const ChildList& children) override {
    HBRUSH brush = CreateSolidBrush(children.size() == 1 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    FillRect(dc, &clip, brush);
    DeleteObject(brush);
  }
};

TEST(SlideAnimationTest, TheStripHoldsBothPagesInTheOrderOfTheDirection) {
  KeyboardTestDevice device(1);
  ColourPainter painter;
  const ChildList one{nullptr};
  const ChildList two{nullptr, nullptr};
  const RECT panel{0, 0, 240, 160};
  TestCanvas canvas(240, 160);
  auto slide = BuildSlideTransition(panel, device.Window(), 1, one, two, painter, 0);
  ASSERT_NE(slide, nullptr);
  // The first list is the old page, the second the new one, whichever way the slide goes.
  slide->Draw(device.Window(), canvas.dc(), panel, 15);
  EXPECT_EQ(canvas.At(120, 80), RGB(0, 0, 255));
  slide->Draw(device.Window(), canvas.dc(), panel, 0);  // rightward: the old page's left end
  EXPECT_EQ(canvas.At(230, 80), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(20, 80), RGB(0, 0, 255));
}

// A window whose paint handler and timer hand over to the player, as the main window does.
class PlayerWindow {
 public:
  PlayerWindow() {
    const WNDCLASSW windowClass{0, &Procedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, kClass};
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 160, nullptr, nullptr,
                              nullptr, nullptr);
    DispatchPendingMessages();
  }
  ~PlayerWindow() {
    DestroyWindow(window_);
    UnregisterClassW(kClass, nullptr);
  }
  HWND Window() const { return window_; }

 private:
  static constexpr const char16_t* kClass = u"Transition Test Window";
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TransitionPlayer& player = *TransitionPlayer::Instance(nullptr);
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (player.IsRunning()) player.Tick(window, dc, paint.rcPaint);
      EndPaint(window, &paint);
      return 0;
    }
    if (message == WM_TIMER && wParam == kTransitionTimerId) {
      player.Step(window);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  HWND window_ = nullptr;
};

TEST(TransitionPlayerTest, SixteenFramesTwentyMillisecondsApartThenTheListenerGetsItBack) {
  KeyboardTestDevice device(1);
  PlayerWindow window;
  TransitionPlayer& player = *TransitionPlayer::Instance(nullptr);
  std::vector<std::string> log;
  RecordingListener listener("slide", log);
  player.Start(Slide(0), window.Window(), &listener);
  EXPECT_EQ(player.Frame(), 1);  // the first frame is drawn at once
  for (int tick = 0; tick < 14; ++tick) {
    device.Clock().Advance(20);
    DispatchPendingMessages();
  }
  EXPECT_TRUE(player.IsRunning());
  EXPECT_EQ(player.Frame(), 15);
  device.Clock().Advance(20);
  DispatchPendingMessages();
  EXPECT_FALSE(player.IsRunning());
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(log, (std::vector<std::string>{"slide start", "slide done"}));
  EXPECT_NE(listener.returned, nullptr);
  player.ClearFinished();

  // Nothing is left to tick.
  device.Clock().Advance(100);
  DispatchPendingMessages();
  EXPECT_FALSE(player.Finished());
}

TEST(TransitionPlayerTest, ASecondSlideEndsTheFirstBeforeItStarts) {
  KeyboardTestDevice device(1);
  PlayerWindow window;
  TransitionPlayer& player = *TransitionPlayer::Instance(nullptr);
  std::vector<std::string> log;
  RecordingListener first("first", log);
  RecordingListener second("second", log);
  player.Start(Slide(0), window.Window(), &first);
  player.Start(Slide(1), window.Window(), &second);
  EXPECT_EQ(log, (std::vector<std::string>{"first start", "first done", "second start"}));
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(player.Frame(), 1);

  // A null animation ends the running one and leaves the player idle.
  player.Start(nullptr, window.Window(), &first);
  EXPECT_FALSE(player.IsRunning());
  EXPECT_EQ(log.back(), "second done");
  // An animation without a listener is freed when it ends.
  player.Start(Slide(0), window.Window(), nullptr);
  for (int tick = 0; tick < 16; ++tick) {
    device.Clock().Advance(20);
    DispatchPendingMessages();
  }
  EXPECT_FALSE(player.IsRunning());
}

}  // namespace
