#include "ime/core/elements/ui_element.h"

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "platform/windows/windows.h"

bool UiElement::Intersects(const RECT* rect) {
  RECT own;
  RECT overlap;
  return IntersectRect(&overlap, GetRect(&own), rect);
}

bool UiElement::Contains(POINT point) {
  RECT own;
  return PtInRect(GetRect(&own), point);
}

RECT* UiElement::GetRect(RECT* out) {
  *out = rect_;
  return out;
}

void UiElement::Invalidate() {
  const HWND window = host_->Window();
  RECT own;
  InvalidateRect(window, GetRect(&own), FALSE);
  UpdateWindow(window);
}

void UiElement::SetRect(int left, int top, int right, int bottom, bool redraw) {
  ::SetRect(&rect_, left, top, right, bottom);
  if (redraw) Invalidate();
}

void UiElement::SetPosition(int index) {
  position_ = index;
  // Elements lay themselves out from their position; the arguments are those of a layout of the
  // whole keyboard.
  Layout(0, ConfigStore::Instance()->KeyboardHeight(), 0);
}
