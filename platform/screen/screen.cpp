/*
 * Holds the one virtual screen of the process. ConfigureScreen replaces size and rotation together
 * under a mutex, and CurrentScreenSize, which GetSystemMetrics builds on, reads them under the
 * same mutex, so no reader sees a mix of old and new.
 */
#include "platform/screen/screen.h"

#include <mutex>

namespace {

struct Screen {
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  int rotation = 0;
};

std::mutex screenMutex;
Screen screen;

}  // namespace

bool ConfigureScreen(int width, int height, int rotationDegrees) {
  const bool knownRotation =
      rotationDegrees == 0 || rotationDegrees == 90 || rotationDegrees == 180 || rotationDegrees == 270;
  if (width <= 0 || height <= 0 || !knownRotation) return false;
  std::lock_guard lock(screenMutex);
  screen = Screen{width, height, rotationDegrees};
  return true;
}

ScreenSize CurrentScreenSize() {
  std::lock_guard lock(screenMutex);
  // A quarter turn swaps the sides: 480 x 640 at 90 degrees reads as 640 x 480.
  const bool turned = screen.rotation == 90 || screen.rotation == 270;
  return turned ? ScreenSize{screen.height, screen.width} : ScreenSize{screen.width, screen.height};
}

int GetSystemMetrics(int index) {
  const ScreenSize size = CurrentScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return size.width;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
      return size.height;
    default:
      return 0;
  }
}
