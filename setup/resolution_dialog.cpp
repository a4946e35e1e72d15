#include "setup/resolution_dialog.h"

#include <string>

#include "platform/services/choice_dialog.h"
#include "platform/services/message_box.h"

namespace {

constexpr int kQvgaChoice = 1001;
constexpr int kVgaChoice = 1002;

constexpr DialogChoice kChoices[] = {
    {kQvgaChoice, u"QVGA/WQVGA/SQVGA", u"240×320/400×240/240×240"},
    {kVgaChoice, u"VGA/WVGA/SVGA", u"480×640/800×480/480×480"},
};

}  // namespace

ScreenClass AskScreenClass(HWND installerWindow) {
  for (;;) {
    const int chosen =
        ShowChoiceDialog(installerWindow, u"Dialog", u"Please select resolution of your screen.", kChoices);
    if (chosen != kQvgaChoice && chosen != kVgaChoice) return ScreenClass::Vga;
    const DialogChoice& choice = chosen == kQvgaChoice ? kChoices[0] : kChoices[1];
    const std::u16string text = u"Your device is " + std::u16string(choice.label);
    if (MessageBoxW(installerWindow, text.c_str(), u"Please confirm", MB_YESNO) == IDYES)
      return chosen == kQvgaChoice ? ScreenClass::Qvga : ScreenClass::Vga;
  }
}
