/*
 * Asks for the screen class through two dialogs and measures the screen when that gives no answer.
 * The id returned by the first dialog selects a row of kChoices, the row's label is repeated in a
 * yes/no box, and the answer there ends the loop or starts it over. The screen size is read, and
 * the debug line written, just when AskScreenClass came back with nullopt.
 */
#include "setup/resolution_dialog.h"

#include <algorithm>
#include <string>

#include "platform/screen/screen.h"
#include "platform/services/choice_dialog.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

constexpr int kQvgaChoice = 1001;
constexpr int kVgaChoice = 1002;
// The shorter side from which a screen is of the VGA class (480 x 640, 800 x 480, 480 x 480).
constexpr int kVgaShorterSide = 480;

// The order counts: AskScreenClass takes the label by position, row 0 for kQvgaChoice and row 1
// for kVgaChoice.
constexpr DialogChoice kChoices[] = {
    {kQvgaChoice, u"QVGA/WQVGA/SQVGA", u"240×320/400×240/240×240"},
    {kVgaChoice, u"VGA/WVGA/SVGA", u"480×640/800×480/480×480"},
};

}  // namespace

std::optional<ScreenClass> AskScreenClass(HWND installerWindow) {
  for (;;) {
    const int chosen =
        ShowChoiceDialog(installerWindow, u"Dialog", u"Please select resolution of your screen.", kChoices);
    // Has to precede the choice of a label, which takes any id other than kQvgaChoice for VGA.
    if (chosen != kQvgaChoice && chosen != kVgaChoice) return std::nullopt;
    const DialogChoice& choice = chosen == kQvgaChoice ? kChoices[0] : kChoices[1];
    const std::u16string text = u"Your device is " + std::u16string(choice.label);
    if (MessageBoxW(installerWindow, text.c_str(), u"Please confirm", MB_YESNO) == IDYES)
      return chosen == kQvgaChoice ? ScreenClass::Qvga : ScreenClass::Vga;
  }
}

ScreenClass ChooseScreenClass(HWND installerWindow) {
  if (const std::optional<ScreenClass> confirmed = AskScreenClass(installerWindow)) return *confirmed;
  const ScreenSize screen = CurrentScreenSize();
  // The shorter side makes rotation irrelevant: 800 x 480 and 480 x 800 both give 480, hence Vga;
  // 400 x 240 gives 240, hence Qvga.
  const ScreenClass fitting =
      std::min(screen.width, screen.height) >= kVgaShorterSide ? ScreenClass::Vga : ScreenClass::Qvga;
  const std::u16string message = u"No screen resolution was confirmed; the screen is " +
                                 WideFromInt(screen.width) + u" x " + WideFromInt(screen.height) +
                                 u", so the " + (fitting == ScreenClass::Vga ? u"VGA" : u"QVGA") +
                                 u" skin is kept.\n";
  OutputDebugStringW(message.c_str());
  return fitting;
}
