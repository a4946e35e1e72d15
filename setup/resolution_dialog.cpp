/*
 * Settles which of the two skin resolutions an installation keeps. A modal dialog turns a tap on a
 * radio button into a yes-or-no question, and a confirmed tap ends the dialog with that button's
 * id. The id is mapped to a screen class; any other result counts as no answer, and the current
 * screen size then decides.
 */
#include "setup/resolution_dialog.h"

#include <algorithm>
#include <string>

#include "platform/dialogs/dialogs.h"
#include "platform/screen/screen.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

constexpr int kQvgaChoice = 1001;
constexpr int kVgaChoice = 1002;
// The shorter side from which a screen is of the VGA class (480 x 640, 800 x 480, 480 x 480).
constexpr int kVgaShorterSide = 480;

// Each label serves both as button text and in the question, so the two always agree.
constexpr char16_t kQvgaLabel[] = u"QVGA/WQVGA/SQVGA";
constexpr char16_t kVgaLabel[] = u"VGA/WVGA/SVGA";

constexpr DialogItemTemplate kItems[] = {
    {SS_LEFT, 7, 18, 123, 17, -1, kStaticClass, u"Please select resolution of your screen."},
    {BS_AUTORADIOBUTTON | WS_TABSTOP, 7, 46, 123, 10, kQvgaChoice, kButtonClass, kQvgaLabel},
    {SS_LEFT, 7, 65, 123, 8, -1, kStaticClass, u"240×320/400×240/240×240"},
    {BS_AUTORADIOBUTTON | WS_GROUP, 7, 88, 123, 10, kVgaChoice, kButtonClass, kVgaLabel},
    {SS_LEFT, 7, 107, 123, 8, -1, kStaticClass, u"480×640/800×480/480×480"},
};
constexpr DialogTemplate kResolutionDialog{
    WS_POPUP | WS_CAPTION | DS_SETFONT, u"Dialog", 142, 169, u"Arial", 10, kItems};

// A pick is confirmed before the dialog ends with it; No unchecks the button and asks again.
INT_PTR ResolutionDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  // Other commands, such as cancelling, are left to the default dialog handling.
  if (id != kQvgaChoice && id != kVgaChoice) return FALSE;
  const std::u16string text = u"Your device is " + std::u16string(id == kQvgaChoice ? kQvgaLabel : kVgaLabel);
  if (MessageBoxW(dialog, text.c_str(), u"Please confirm", MB_YESNO) != IDYES) {
    // The automatic radio button has already checked itself by now, so a refused pick has to be
    // cleared by hand.
    SendMessageW(GetDlgItem(dialog, id), BM_SETCHECK, BST_UNCHECKED, 0);
    return TRUE;
  }
  EndDialog(dialog, id);
  return TRUE;
}

}  // namespace

std::optional<ScreenClass> AskScreenClass(HWND installerWindow) {
  const INT_PTR chosen =
      DialogBoxIndirectParamW(nullptr, &kResolutionDialog, installerWindow, ResolutionDialogProc, 0);
  // The button ids double as results, so failure values such as -1 fall through to nullopt.
  if (chosen == kQvgaChoice) return ScreenClass::Qvga;
  if (chosen == kVgaChoice) return ScreenClass::Vga;
  return std::nullopt;
}

ScreenClass ChooseScreenClass(HWND installerWindow) {
  if (const std::optional<ScreenClass> confirmed = AskScreenClass(installerWindow)) return *confirmed;
  const ScreenSize screen = CurrentScreenSize();
  // 800 x 480 gives 480 and so VGA; 400 x 240 gives 240 and so QVGA.
  const ScreenClass fitting =
      std::min(screen.width, screen.height) >= kVgaShorterSide ? ScreenClass::Vga : ScreenClass::Qvga;
  const std::u16string message = u"No screen resolution was confirmed; the screen is " +
                                 WideFromInt(screen.width) + u" x " + WideFromInt(screen.height) +
                                 u", so the " + (fitting == ScreenClass::Vga ? u"VGA" : u"QVGA") +
                                 u" skin is kept.\n";
  OutputDebugStringW(message.c_str());
  return fitting;
}
