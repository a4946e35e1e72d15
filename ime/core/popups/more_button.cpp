/*
 * Places, draws and handles the button that asks the host for the candidate list. A click arrives
 * through the window procedure and HandleMessage, and OnClick turns it into a key for the host the
 * button was last shown for.
 */
#include "ime/core/popups/more_button.h"

#include "ime/core/config/config_store.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/skin/skin_cache.h"
#include "platform/graphics/gdi.h"

namespace {

LRESULT MoreButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MoreButton::Instance()->HandleMessage(window, message, wParam, lParam);
}

}  // namespace

MoreButton* MoreButton::Instance() {
  static MoreButton* button = new MoreButton();
  return button;
}

RECT MoreButton::GetRect(int /*x*/, int y) {
  const ConfigStore& config = *ConfigStore::Instance();
  const int unit = config.Unit();
  int right = config.ScreenWidth();
  if (ConfigStore::IsLandscape()) right -= config.LandscapeOffset();
  // With unit 1, a width of 240 in portrait and y = 100, this gives left 196, top 70, right 240
  // and bottom 100.
  return RECT{right - 44 * unit, y - 30 * unit, right, y};
}

void MoreButton::Paint(HDC dc, const RECT& /*rect*/) {
  const int unit = ConfigStore::Instance()->Unit();
  HDC image = SkinCache::Instance()->MoreButtonImage();
  // The colour of the image's pixel (1, 1) is taken as the transparent one, so that pixel must
  // belong to the background.
  TransparentImage(dc, 0, 0, 44 * unit, 30 * unit, image, 0, 0, 44 * unit, 30 * unit, GetPixel(image, 1, 1));
}

void MoreButton::OnClick() {
  KeyboardHost* host = ClickTarget();
  if (!host) return;
  // "ENTE": the first four characters of "ENTER", the label every special key of its kind shows.
  LetterKey more(keycode::kMore, u"ENTE", KeyFlags{.isCommand = true, .endsWord = true});
  // The key is a local object, so the pointer is good only during this call.
  host->OnKey(&more, 0, 0);
}

WNDPROC MoreButton::Procedure() const { return &MoreButtonWindowProc; }
