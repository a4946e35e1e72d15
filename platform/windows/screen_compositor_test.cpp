/*
 * Composes a small screen of single-coloured windows and checks chosen pixels after windows are
 * moved, restacked, hidden, drawn on or destroyed. The fixture builds the windows and lets them
 * paint once before each test. Painting happens when messages are dispatched, so tests dispatch
 * after a change that needs new pixels and then read the screen through ScreenAt. The message log
 * shows which windows were asked to paint.
 */
#include "platform/windows/screen_compositor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/images/png.h"
#include "platform/screen/screen.h"
#include "platform/screen/screen_dc.h"
#include "platform/windows/test_windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0),
                   kGreen = RGB(0, 255, 0), kYellow = RGB(255, 255, 0);

// The input panel's window, the keyboard inside it, the letter window over both and the undo button
// standing on the letter window, on a QVGA screen; each paints itself in one colour.
class CompositorTest : public WindowsTest {
 protected:
  // The base SetUp comes first because it registers the class that Create uses. Each window is put
  // on top when made, so the order of creation gives the z-order: host, letter, undo.
  void SetUp() override {
    WindowsTest::SetUp();
    ConfigureScreen(240, 320, 0);
    host_ = Create("host", WS_POPUP | WS_VISIBLE, {0, 100, 240, 320}, nullptr, 0, Painter(kWhite));
    // A child's place counts from its parent: 76 inside a host at 100 puts the keyboard on screen
    // rows 176 to 319.
    main_ = Create("main", WS_CHILD | WS_VISIBLE, {0, 76, 240, 220}, host_, 0, Painter(kBlue));
    letter_ = Create("letter", WS_POPUP | WS_VISIBLE, {0, 150, 50, 176}, nullptr,
                     WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, Painter(kRed));
    undo_ = Create("undo", WS_POPUP | WS_VISIBLE, {20, 130, 48, 158}, nullptr,
                   WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, Painter(kGreen));
    DispatchPendingMessages();
  }
  // The windows go first, then the default screen size comes back for whatever test runs next.
  void TearDown() override {
    WindowsTest::TearDown();
    ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0);
  }

  // Answers WM_PAINT alone and leaves the rest to DefWindowProcW. The colour is captured by value,
  // as the handler outlives this call.
  static Handler Painter(COLORREF colour) {
    return [colour](HWND self, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_PAINT) return std::nullopt;
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(self, &paint);
      const HBRUSH brush = CreateSolidBrush(colour);
      const RECT everything{-1000, -1000, 1000, 1000};  // the paint's clip keeps it in bounds
      FillRect(dc, &everything, brush);
      DeleteObject(brush);
      EndPaint(self, &paint);
      return 0;
    };
  }

  // Composes afresh on every call, so it shows the surfaces as they stand now, but it does not
  // dispatch paints that are still waiting.
  static COLORREF ScreenAt(int x, int y) {
    const std::optional<BitmapPixelView> screen = BitmapPixels(ComposeScreen());
    return screen->pixels[y * screen->width + x];
  }

  HWND host_, main_, letter_, undo_;
};

}  // namespace

TEST_F(CompositorTest, WindowsShowInTreeAndZOrder) {
  const std::optional<BitmapPixelView> screen = BitmapPixels(ComposeScreen());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->width, 240);
  EXPECT_EQ(screen->height, 320);
  struct Spot {
    int x, y;
    COLORREF colour;
  };
  // The spots sit on edges: row 176 is the keyboard's first and 319 its last, and (49,175) is the
  // letter window's last pixel, because right and bottom are exclusive. (30,150) lies in both
  // popups and shows the upper one.
  for (const Spot& spot :
       {Spot{100, 50, kDesktopColour}, Spot{100, 120, kWhite}, Spot{100, 176, kBlue}, Spot{100, 319, kBlue},
        Spot{10, 160, kRed}, Spot{30, 150, kGreen}, Spot{30, 140, kGreen}, Spot{49, 175, kRed}}) {
    EXPECT_EQ(screen->pixels[spot.y * 240 + spot.x], spot.colour) << spot.x << "," << spot.y;
  }

  SetWindowPos(letter_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // over the undo button now
  DispatchPendingMessages();
  // (30,155) lies in both popups, so raising the letter window changes it. (30,140) is above the
  // letter window's top edge at 150 and stays green.
  EXPECT_EQ(ScreenAt(30, 155), kRed);
  EXPECT_EQ(ScreenAt(30, 140), kGreen);
  ShowWindow(letter_, SW_HIDE);
  DispatchPendingMessages();
  EXPECT_EQ(ScreenAt(10, 160), kWhite);
  EXPECT_EQ(ScreenAt(30, 155), kGreen);
  MoveWindow(undo_, 200, 0, 28, 28, TRUE);
  DispatchPendingMessages();
  EXPECT_EQ(ScreenAt(30, 140), kWhite);
  EXPECT_EQ(ScreenAt(210, 10), kGreen);
  MoveWindow(main_, -20, 76, 240, 144, TRUE);  // a child is cut to its parent
  DispatchPendingMessages();
  // The keyboard now spans x -20 to 219. Its part left of the host is cut off, x 0 is still blue,
  // and x 225 uncovers the host's white.
  EXPECT_EQ(ScreenAt(0, 200), kBlue);
  EXPECT_EQ(ScreenAt(225, 200), kWhite);
}

// The new handler fills far beyond the window, yet only the invalid rectangle may change colour.
// That rectangle is in the keyboard's coordinates, so its rows 36 to 71 are screen rows 212 to
// 247. The three spots are one inside it, one to its right and one above it.
TEST_F(CompositorTest, APaintDrawsOnlyWhereTheWindowWasInvalid) {
  Handle(main_, Painter(kYellow));
  const RECT key{48, 36, 96, 72};
  InvalidateRect(main_, &key, FALSE);
  UpdateWindow(main_);
  EXPECT_EQ(ScreenAt(48 + 5, 176 + 40), kYellow);
  EXPECT_EQ(ScreenAt(96 + 5, 176 + 40), kBlue);
  EXPECT_EQ(ScreenAt(48 + 5, 176 + 30), kBlue);
}

// No messages are dispatched here, so the colours seen come straight from drawing into the
// window's surface.
TEST_F(CompositorTest, AWindowDeviceContextDrawsAtOnceAndIsReleasedOnce) {
  const HDC dc = GetDC(main_);
  ASSERT_NE(dc, nullptr);
  const HBRUSH brush = CreateSolidBrush(kYellow);
  const RECT corner{0, 0, 10, 10};
  FillRect(dc, &corner, brush);
  DeleteObject(brush);
  // The keyboard is 240 by 144, which makes (239,143) its last pixel, found on the screen at (239,
  // 176 + 143 = 319).
  EXPECT_EQ(SetPixel(dc, 239, 143, kRed), kRed);
  EXPECT_EQ(SetPixel(dc, 240, 143, kRed), CLR_INVALID);  // outside the window
  EXPECT_EQ(ScreenAt(5, 181), kYellow);
  EXPECT_EQ(ScreenAt(239, 319), kRed);
  EXPECT_EQ(ReleaseDC(letter_, dc), 0);  // not the letter window's
  EXPECT_EQ(ReleaseDC(main_, dc), 1);
  EXPECT_EQ(ReleaseDC(main_, dc), 0);

  const HDC left = GetDC(undo_);
  DestroyWindow(undo_);  // a device context left open ends with its window
  EXPECT_EQ(SetPixel(left, 1, 1, kRed), CLR_INVALID);
  EXPECT_EQ(GetDC(undo_), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// The window has no painter of its own: DefWindowProcW is its procedure, so the yellow can come
// only from the class's brush.
TEST_F(CompositorTest, TheClassBackgroundErasesAShownWindow) {
  const HBRUSH background = CreateSolidBrush(kYellow);
  const WNDCLASSW filled{0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, background, nullptr, u"Filled"};
  ASSERT_NE(RegisterClassW(&filled), 0);
  const HWND window = CreateWindowExW(0, u"Filled", u"", WS_POPUP | WS_VISIBLE, 100, 0, 20, 20, nullptr,
                                      nullptr, nullptr, nullptr);
  DispatchPendingMessages();
  EXPECT_EQ(ScreenAt(110, 10), kYellow);
  // The order matters: a class with live windows cannot be unregistered, and the class refers to
  // the brush until it is gone.
  DestroyWindow(window);
  UnregisterClassW(u"Filled", nullptr);
  DeleteObject(background);
  DispatchPendingMessages();
  // Nothing else stands at (110,10), as the host starts at row 100, so the desktop shows again.
  EXPECT_EQ(ScreenAt(110, 10), kDesktopColour);
}

TEST_F(CompositorTest, AWindowWithoutABackgroundShowsTheScreenBeneathWhereItDoesNotPaint) {
  // A button over the boundary of the host's white and the keyboard's blue, painting only its
  // middle, as a picture drawn with a colour key does.
  const WNDCLASSW bare{0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, u"Bare"};
  ASSERT_NE(RegisterClassW(&bare), 0);
  // The button covers rows 160 to 199 and the keyboard starts at 176. Row 162 therefore has the
  // host's white beneath it and row 198 the keyboard's blue, while (170,180) is the button's own
  // (20,20), inside the red middle.
  const HWND button = CreateWindowExW(WS_EX_NOACTIVATE, u"Bare", u"", WS_POPUP | WS_VISIBLE, 150, 160, 40, 40,
                                      nullptr, nullptr, nullptr, nullptr);
  // Drawn before any dispatch, so the red must still be there once the pending messages have run.
  HDC dc = GetDC(button);
  const HBRUSH red = CreateSolidBrush(kRed);
  const RECT middle{10, 10, 30, 30};
  FillRect(dc, &middle, red);
  ReleaseDC(button, dc);
  DispatchPendingMessages();
  EXPECT_EQ(ScreenAt(170, 180), kRed);
  EXPECT_EQ(ScreenAt(152, 162), kWhite);
  EXPECT_EQ(ScreenAt(152, 198), kBlue);
  // Moved and repainted elsewhere, it shows what lies beneath its new place.
  MoveWindow(button, 0, 0, 40, 40, TRUE);
  DispatchPendingMessages();
  EXPECT_EQ(ScreenAt(2, 2), kDesktopColour);
  DestroyWindow(button);
  UnregisterClassW(u"Bare", nullptr);
  DeleteObject(red);
}

TEST_F(CompositorTest, AScreenshotIsThePngOfTheComposedScreen) {
  // The process id keeps test processes that run at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("screenshot-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(SaveScreenshot(file.string()));
  const HBITMAP loaded = LoadPngFile(file.string());
  // Removed before the checks, so that a failing one leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_NE(loaded, nullptr);
  const std::optional<BitmapPixelView> shot = BitmapPixels(loaded);
  const std::optional<BitmapPixelView> screen = BitmapPixels(ComposeScreen());
  ASSERT_EQ(shot->width * shot->height, screen->width * screen->height);
  EXPECT_TRUE(std::equal(shot->pixels, shot->pixels + shot->width * shot->height, screen->pixels));
  DeleteObject(loaded);
  // The PNG is gone by now, so the path leads through folders that do not exist and the write has
  // to fail.
  EXPECT_FALSE(SaveScreenshot((file / "no" / "such" / "folder.png").string()));
}

TEST_F(CompositorTest, TheScreenFollowsItsRotation) {
  // A quarter turn swaps the sides: 240 by 320 becomes 320 by 240. The bitmap is fetched after the
  // change, because it follows the current configuration.
  ConfigureScreen(240, 320, 90);
  const std::optional<BitmapPixelView> screen = BitmapPixels(ComposeScreen());
  EXPECT_EQ(screen->width, 320);
  EXPECT_EQ(screen->height, 240);
}

TEST_F(CompositorTest, PixelsGoWithTheirWindowAndOnlyANewSizeOrViewPaintsAgain) {
  using Log = std::vector<std::string>;
  // Throws away what creation and the first paints logged, so the next log holds only the calls
  // below.
  TakeLog();
  MoveWindow(undo_, 200, 0, 28, 28, FALSE);
  ShowWindow(undo_, SW_SHOW);  // shown already
  DispatchPendingMessages();
  // Moving without a repaint and showing a window already shown send it nothing. The green at its
  // new place comes from the surface kept from its first paint.
  EXPECT_EQ(TakeLog(), Log{});
  EXPECT_EQ(ScreenAt(210, 10), kGreen);
  MoveWindow(undo_, 200, 10, 28, 28, TRUE);
  MoveWindow(letter_, 0, 150, 60, 26, FALSE);
  ShowWindow(main_, SW_HIDE);
  ShowWindow(main_, SW_SHOWNOACTIVATE);
  DispatchPendingMessages();
  // The size message is logged during MoveWindow, ahead of the paints, which wait for the
  // dispatch. The paints come in the windows' order from the bottom up and not in the order of the
  // calls: undo was changed first and paints last.
  EXPECT_EQ(TakeLog(), (Log{"letter:size", "main:paint", "letter:paint", "undo:paint"}));
}

TEST_F(CompositorTest, AChildMadeWhileItsParentWasHiddenPaintsWhenTheParentShows) {
  ShowWindow(main_, SW_HIDE);
  DispatchPendingMessages();
  // The child has WS_VISIBLE but its parent is hidden, so it has to get its first paint later,
  // when the parent is shown. It starts at the keyboard's corner, screen row 176.
  Create("late", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, main_, 0, Painter(kYellow));
  DispatchPendingMessages();
  ShowWindow(main_, SW_SHOW);
  DispatchPendingMessages();
  EXPECT_EQ(ScreenAt(5, 176 + 5), kYellow);
}
