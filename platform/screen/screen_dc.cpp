#include "platform/screen/screen_dc.h"

#include <cstdint>

#include "platform/screen/screen.h"

namespace {

// One context stands for the whole screen; it needs no state of its own.
const HDC screenDC = reinterpret_cast<HDC>(std::uintptr_t{0x5C0});

}  // namespace

HDC GetDC(HWND window) { return window ? nullptr : screenDC; }

int ReleaseDC(HWND /*window*/, HDC dc) { return dc == screenDC ? 1 : 0; }

int GetDeviceCaps(HDC dc, int index) {
  if (dc != screenDC) return 0;
  const ScreenSize size = CurrentScreenSize();
  switch (index) {
    case HORZRES:
      return size.width;
    case VERTRES:
      return size.height;
    default:
      return 0;
  }
}
