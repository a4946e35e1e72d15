#include "platform/screen/screen.h"

#include <gtest/gtest.h>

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
  for (auto [width, height, rotation] :
       {std::tuple{0, 640, 0}, {480, -1, 0}, {480, 640, 45}, {480, 640, 360}})
    EXPECT_FALSE(ConfigureScreen(width, height, rotation));
  EXPECT_EQ(WhatTheScreenSays(), (Shown{480, 640, 480, 640}));
}

TEST_F(ScreenTest, OnlyTheScreenContextAnswers) {
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  const HDC other = reinterpret_cast<HDC>(std::uintptr_t{0x1234});
  EXPECT_EQ(GetDeviceCaps(other, HORZRES), 0);
  EXPECT_EQ(GetDeviceCaps(screen, 12), 0) << "no other capability is known";
  EXPECT_EQ(ReleaseDC(nullptr, other), 0);
  EXPECT_EQ(GetSystemMetrics(42), 0);
}

}  // namespace
