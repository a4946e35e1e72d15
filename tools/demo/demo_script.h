#pragma once
// The demo a fresh installation types: a short text of the surface's language tapped on its Full
// QWERTY keys where the keyboard lays them out on the device's screen, then checked in the field.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface/surface_format.h"

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Where the centres of the Full QWERTY keys stand on the screen, from the keyboard's own metrics
// and settings (screen, keyboard size, toolbar, place of the space control) as they are now.
struct QwertyKeyCentres {
  std::vector<ScreenPoint> letters;  // letter key 272 + n at n
  ScreenPoint space;
  ScreenPoint tipDismissal;  // a tap in the keyboard, where the first start's tips take it
};
QwertyKeyCentres CurrentQwertyKeyCentres();

// The text the demo types on a surface folder ("english", ...); nothing for a surface it has none for.
struct DemoText {
  std::string typed;  // lower-case words, one blank between them
  std::string
      expected;  // the field afterwards: every word as the candidate bar offers it first, with its blank
};
std::optional<DemoText> DemoTextFor(std::string_view surfaceFolder);

// The play script: taps for the tips, the letters and a SPACE after each word, a screenshot of
// each word ("demo-1.png", ...) and the check of the field. Nothing, with the reason in `error`,
// when a character of the text has no letter key on the surface.
std::optional<std::string> DemoScript(const SurfaceFile& surface, const DemoText& text,
                                      const QwertyKeyCentres& keys, std::string* error);
