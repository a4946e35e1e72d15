/*
 * Places and draws the undo button and passes its click on to the host as Undo. LetterWindow
 * decides when it is shown and where.
 */
#include "ime/core/popups/undo_button.h"

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/skin/skin_cache.h"
#include "platform/graphics/gdi.h"

namespace {

LRESULT UndoButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return UndoButton::Instance()->HandleMessage(window, message, wParam, lParam);
}

}  // namespace

UndoButton* UndoButton::Instance() {
  static UndoButton* button = new UndoButton();
  return button;
}

RECT UndoButton::GetRect(int x, int y) {
  // With unit 2 the side is 56, so a show at (30, 580) gives left 30, top 524, right 86 and bottom
  // 580.
  const int side = 28 * ConfigStore::Instance()->Unit();
  return RECT{x, y - side, x + side, y};
}

void UndoButton::Paint(HDC dc, const RECT& rect) {
  HDC image = SkinCache::Instance()->UndoButtonImage();
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, image, 0, 0, SRCCOPY);
}

void UndoButton::OnClick() {
  if (KeyboardHost* host = ClickTarget()) host->Undo();
}

// The system needs a plain function, so a free one finds the singleton and calls HandleMessage on
// it.
WNDPROC UndoButton::Procedure() const { return &UndoButtonWindowProc; }
