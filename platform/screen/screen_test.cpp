/*
 * Checks that the screen's configured size and rotation reach its readers alike: system metrics,
 * device capabilities and the screen bitmap. A test configures the screen, reads it back through a
 * device context and releases that context. The configuration is shared by the whole process, so
 * the fixture restores it after each test.
 */
#include "platform/screen/screen.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap_pixels.h"
#include "platform/screen/screen_dc.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override { ConfigureScreen(kDefaultScreenWidth, kDefaultScreenHeight, 0); }
};

struct Shown {
  int metricsWidth, metricsHeight, capsWidth, capsHeight;
  bool operator==(const Shown&) const = default;
};

// Reads the size by both routes at once, so that one comparison also catches the two disagreeing.
Shown WhatTheScreenSays() {
  const HDC dc = GetDC(nullptr);
  const Shown shown{GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN),
                    GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  return shown;
}

TEST_F(ScreenTest, TheDeviceScreenIsVgaPortraitUntilTheHostSetsAnother) {
  EXPECT_EQ(WhatTheScreenSays(), (Shown{480, 640, 480, 640}));
}

TEST_F(ScreenTest, RotationTurnsWhatEveryReaderSees) {
  // At 90 and 270 degrees the sides swap, so 240 by 320 becomes 320 by 240; at 0 and 180 they
  // stay.
  const struct {
    int width, height, rotation;
    Shown shown;
  } cases[] = {
      {240, 320, 0, {240, 320, 240, 320}},
      {240, 320, 90, {320, 240, 320, 240}},
      {800, 480, 180, {800, 480, 800, 480}},
      {800, 480, 270, {480, 800, 480, 800}},
  };
  for (const auto& screen : cases) {
    ASSERT_TRUE(ConfigureScreen(screen.width, screen.height, screen.rotation));
    EXPECT_EQ(WhatTheScreenSays(), screen.shown)
        << screen.width << "x" << screen.height << "@" << screen.rotation;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.shown.metricsWidth);
  }
}

TEST_F(ScreenTest, ImpossibleScreensAreRefusedAndChangeNothing) {
  // Each case breaks one rule: a zero width, a negative height, a turn of 45 degrees, and 360,
  // which is not taken as 0.
  for (auto [width, height, rotation] :
       {std::tuple{0, 640, 0}, {480, -1, 0}, {480, 640, 45}, {480, 640, 360}})
    EXPECT_FALSE(ConfigureScreen(width, height, rotation));
  EXPECT_EQ(WhatTheScreenSays(), (Shown{480, 640, 480, 640}));
}

TEST_F(ScreenTest, OnlyTheScreenContextAnswers) {
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  // A made-up value that no call handed out.
  const HDC other = reinterpret_cast<HDC>(std::uintptr_t{0x1234});
  EXPECT_EQ(GetDeviceCaps(other, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(screen, 12), 0) << "no other capability is known";
  EXPECT_EQ(ReleaseDC(nullptr, other), 0);
  EXPECT_EQ(GetSystemMetrics(42), 0);
}

TEST_F(ScreenTest, TheScreenContextDrawsOnTheScreenBitmapOfTheScreenAsShown) {
  ASSERT_TRUE(ConfigureScreen(240, 320, 90));
  const HDC screen = GetDC(nullptr);
  EXPECT_EQ(SetPixel(screen, 319, 239, RGB(1, 2, 3)), RGB(1, 2, 3));
  // Turned by 90 degrees the bitmap is 320 wide and 240 high, so x 239 fits but y 319 lies below
  // the last row.
  EXPECT_EQ(SetPixel(screen, 239, 319, RGB(1, 2, 3)), CLR_INVALID);
  const auto pixels = BitmapPixels(ScreenBitmap());
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 320);
  // Rows follow one another without padding: 239 * 320 + 319 = 76799 is the last of 76800 pixels.
  EXPECT_EQ(pixels->pixels[239 * 320 + 319], RGB(1, 2, 3));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0) << "released once only";

  ASSERT_TRUE(ConfigureScreen(240, 320, 0));
  EXPECT_EQ(BitmapPixels(ScreenBitmap())->width, 240) << "a turned screen gets pixels of its new shape";
  const HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(memory, VERTRES), 320) << "every context is of the screen's kind";
  EXPECT_EQ(ReleaseDC(nullptr, memory), 0) << "a memory context is deleted, not released";
  DeleteDC(memory);
}

}  // namespace
