/*
 * Checks where pointer events go: hit testing, window order, capture, button state and painting
 * from inside a pointer handler. The fixture builds four windows, and its Recorder adds client
 * coordinates to the log entry of each pointer message. Press injects a whole series of events
 * first and then dispatches them, and returns only the entries with coordinates.
 */
#include <gtest/gtest.h>

#include "platform/windows/test_windows.h"

using Log = std::vector<std::string>;

namespace {

// The input panel's window with the keyboard inside it and two pop-ups over it, on a QVGA screen.
class PointerTest : public WindowsTest {
 protected:
  // The keyboard's top edge is at y 176, where the letter pop-up ends, and the undo pop-up ends at
  // 150, where the letter one starts. Client coordinates in the tests follow from these corners.
  // The first paints are drained here to keep them out of the logs.
  void SetUp() override {
    WindowsTest::SetUp();
    host_ = Create("host", WS_POPUP | WS_VISIBLE, {0, 0, 240, 320}, nullptr, 0, Recorder());
    main_ = Create("main", WS_CHILD | WS_VISIBLE, {0, 176, 240, 320}, host_, 0, Recorder());
    letter_ = Create("letter", WS_POPUP | WS_VISIBLE, {0, 150, 50, 176}, nullptr,
                     WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, Recorder());
    undo_ = Create("undo", WS_POPUP | WS_VISIBLE, {20, 122, 48, 150}, nullptr,
                   WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, Recorder());
    DispatchPendingMessages();
    TakeLog();
  }

  // Records "name:message(x,y)" for pointer messages, with the signed client coordinates.
  Handler Recorder(std::function<void(HWND, UINT)> also = {}) {
    return [this, also](HWND self, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message >= WM_MOUSEMOVE && message <= WM_LBUTTONUP) {
        // Relies on the fixture having logged the message before the handler runs, so the last
        // entry is this one.
        log_.back() +=
            "(" + std::to_string(GET_X_LPARAM(lParam)) + "," + std::to_string(GET_Y_LPARAM(lParam)) + ")";
        if (also) also(self, message);
      }
      return std::nullopt;
    };
  }

  Log Press(std::initializer_list<std::pair<PointerAction, POINT>> steps) {
    // All steps are queued before the first is handled, yet each target is chosen as its event is
    // taken. A handler that sets the capture on the first step therefore affects the rest.
    for (const auto& [action, point] : steps) InjectPointer(action, point);
    DispatchPendingMessages();
    Log pointerLog;
    for (const std::string& entry : TakeLog()) {
      if (entry.find('(') != std::string::npos) pointerLog.push_back(entry);
    }
    return pointerLog;
  }

  HWND host_, main_, letter_, undo_;
};

using enum PointerAction;

}  // namespace

TEST_F(PointerTest, ThePointerReachesTheTopmostWindowUnderIt) {
  EXPECT_EQ(WindowFromPoint({30, 140}), undo_);
  EXPECT_EQ(WindowFromPoint({30, 160}), letter_);
  EXPECT_EQ(WindowFromPoint({100, 200}), main_);
  EXPECT_EQ(WindowFromPoint({100, 100}), host_);
  // The host's right edge is 240, and that column is already outside.
  EXPECT_EQ(WindowFromPoint({240, 100}), nullptr);
  EXPECT_EQ(Press({{Down, {30, 160}}, {Up, {30, 160}}}), (Log{"letter:down(30,10)", "letter:up(30,10)"}));

  SetWindowPos(letter_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // now over the undo button
  EXPECT_EQ(WindowFromPoint({30, 155}), letter_);
  ShowWindow(letter_, SW_HIDE);
  EXPECT_EQ(WindowFromPoint({30, 160}), host_);
  // x 300 is beyond every window, so the press is dropped without a message, and the release is
  // handled on its own.
  EXPECT_EQ(Press({{Down, {300, 300}}, {Up, {30, 10}}}), (Log{"host:up(30,10)"}));  // nothing at the first
}

TEST_F(PointerTest, TopmostWindowsStayAboveTheRest) {
  const HWND tip = Create("tip", WS_POPUP | WS_VISIBLE, {0, 100, 240, 200}, nullptr, WS_EX_TOPMOST);
  const HWND later = Create("later", WS_POPUP | WS_VISIBLE, {0, 100, 240, 200});
  EXPECT_EQ(WindowFromPoint({120, 180}), tip);
  // HWND_TOP raises a window only within its own band, so the topmost one stays above it.
  SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({120, 180}), tip);
  // Joins the topmost band and lands above the window already there.
  SetWindowPos(later, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({120, 180}), later);
  EXPECT_EQ(GetWindowLongW(later, GWL_EXSTYLE) & LONG(WS_EX_TOPMOST), LONG(WS_EX_TOPMOST));
  SetWindowPos(later, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({120, 180}), tip);
  SetWindowPos(tip, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // leaves the topmost band
  EXPECT_EQ(WindowFromPoint({120, 110}), later);
  // Left of the undo pop-up and above the letter one, so `later` is found above the host, with
  // `tip` now below both.
  EXPECT_EQ(WindowFromPoint({10, 130}), later);
}

TEST_F(PointerTest, TheCapturingWindowGetsThePointerWhereverItIsWithSignedCoordinates) {
  Handle(main_, Recorder([](HWND self, UINT message) {
           if (message == WM_LBUTTONDOWN) SetCapture(self);
           if (message == WM_LBUTTONUP) ReleaseCapture();
         }));
  // A slide from a key up over both pop-ups and off the left of the screen.
  EXPECT_EQ(
      Press({{Down, {30, 200}}, {Move, {30, 160}}, {Move, {30, 130}}, {Move, {-5, 100}}, {Up, {-5, 100}}}),
      (Log{"main:down(30,24)", "main:move(30,-16)", "main:move(30,-46)", "main:move(-5,-76)",
           "main:up(-5,-76)"}));
  EXPECT_EQ(GetCapture(), nullptr);
  // With the capture released the hit test decides again: (30, 130) less the undo window's corner
  // (20, 122) is (10, 8).
  EXPECT_EQ(Press({{Move, {30, 130}}}), (Log{"undo:move(10,8)"}));
}

TEST_F(PointerTest, CaptureMovesBetweenWindowsAndEndsWithTheWindow) {
  EXPECT_EQ(SetCapture(letter_), nullptr);
  EXPECT_EQ(SetCapture(main_), letter_);
  EXPECT_EQ(Press({{Down, {30, 160}}}), (Log{"main:down(30,-16)"}));
  // Destroyed without ReleaseCapture: the old handle is no longer reported, and the release goes
  // to the window under the point.
  DestroyWindow(main_);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Press({{Up, {30, 160}}}), (Log{"letter:up(30,10)"}));
}

TEST_F(PointerTest, ButtonStateTravelsWithTheMessages) {
  std::vector<WPARAM> buttons;
  Handle(main_, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message >= WM_MOUSEMOVE && message <= WM_LBUTTONUP) buttons.push_back(wParam);
    return std::nullopt;
  });
  Press({{Move, {10, 200}}, {Down, {10, 200}}, {Move, {12, 200}}, {Up, {12, 200}}});
  // The first move comes before the press and the release clears the button, so only the two in
  // the middle carry it.
  EXPECT_EQ(buttons, (std::vector<WPARAM>{0, MK_LBUTTON, MK_LBUTTON, 0}));
}

TEST_F(PointerTest, UpdateWindowInsideAPointerHandlerPaintsBeforeTheHandlerGoesOn) {
  Handle(main_, [&](HWND self, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_PAINT) {
      PAINTSTRUCT paint{};
      BeginPaint(self, &paint);
      // Appends the painted columns to the paint's own log entry, which shows that only the
      // invalidated key was handed out.
      log_.back() += std::to_string(paint.rcPaint.left) + "-" + std::to_string(paint.rcPaint.right);
      EndPaint(self, &paint);
      return 0;
    }
    if (message != WM_LBUTTONDOWN) return std::nullopt;
    const int x = GET_X_LPARAM(lParam);
    // Rounds down to a 48-pixel column: for x 100 the remainder is 4, so the key runs from 96 to
    // 144.
    const RECT pressed{x - x % 48, 0, x - x % 48 + 48, 36};
    InvalidateRect(self, &pressed, FALSE);
    UpdateWindow(self);
    log_.push_back("handler goes on");
    return 0;
  });
  Press({{Down, {100, 190}}});
  // Press has already taken the log, so it is empty here. The next press is injected directly to
  // keep the entries without coordinates.
  EXPECT_EQ(TakeLog(), Log{});
  InjectPointer(Down, {100, 190});
  DispatchPendingMessages();
  EXPECT_EQ(TakeLog(), (Log{"main:down", "main:paint96-144", "handler goes on"}));
}

// The pairs include both ends of the signed 16-bit range. -300 is packed as 65236 and comes back
// signed through GET_X_LPARAM, while LOWORD keeps the unsigned value.
TEST(PointerCoordinates, PackedCoordinatesComeBackSigned) {
  for (const POINT p : {POINT{0, 0}, POINT{-1, -1}, POINT{-300, 479}, POINT{32767, -32768}}) {
    const LPARAM packed = MAKELPARAM(WORD(p.x), WORD(p.y));
    EXPECT_EQ(GET_X_LPARAM(packed), p.x);
    EXPECT_EQ(GET_Y_LPARAM(packed), p.y);
    EXPECT_EQ(LOWORD(std::uintptr_t(packed)), WORD(p.x));
  }
}
