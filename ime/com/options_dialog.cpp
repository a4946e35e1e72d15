/*
 * Shows a modal dialog from a constant template and carries two text values between its controls
 * and the class key. Opening fills the folder field and the radio group from the key; OK reads the
 * controls and writes both values back. Cancel and closing end the dialog without a write, so
 * edits live only in the controls until OK.
 */
#include "ime/com/options_dialog.h"

#include <array>

#include "ime/core/config/settings_key.h"
#include "platform/dialogs/dialogs.h"
#include "platform/services/message_box.h"

namespace {

constexpr char16_t kLandscapeValue[] = u"KeepRightOnLandscape";
constexpr char16_t kSurfaceFolderValue[] = u"SurfaceFolder";
constexpr std::size_t kTextCapacity = 260;

// WS_GROUP on Left opens the group in which the automatic radio buttons clear one another, so
// Center and Right must follow it without that style. The labels share the id -1 because no code
// addresses them. The right edges line up at 152: the OK button is 111 + 41, Right is 108 + 44 and
// the folder field is 7 + 145.
constexpr std::array kItems = {
    DialogItemTemplate{BS_DEFPUSHBUTTON | WS_TABSTOP, 111, 130, 41, 14, kOptionsOkId, kButtonClass, u"OK"},
    DialogItemTemplate{BS_PUSHBUTTON | WS_TABSTOP, 68, 130, 40, 14, kOptionsCancelId, kButtonClass,
                       u"Cancel"},
    DialogItemTemplate{SS_LEFT, 7, 9, 105, 10, -1, kStaticClass, u"Landscape mode:"},
    DialogItemTemplate{BS_AUTORADIOBUTTON | WS_GROUP, 7, 21, 44, 10, kLandscapeLeftId, kButtonClass, u"Left"},
    DialogItemTemplate{BS_AUTORADIOBUTTON, 55, 21, 49, 10, kLandscapeCenterId, kButtonClass, u"Center"},
    DialogItemTemplate{BS_AUTORADIOBUTTON, 108, 21, 44, 10, kLandscapeRightId, kButtonClass, u"Right"},
    DialogItemTemplate{SS_LEFT, 7, 33, 136, 11, -1, kStaticClass, u"Surface extensions folder:"},
    DialogItemTemplate{WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 45, 145, 14, kSurfaceFolderFieldId,
                       kEditClass, u""},
};

constexpr DialogTemplate kOptionsDialog{
    WS_POPUP | WS_CAPTION | DS_SETFONT, u"Skarlund Options", 159, 150, u"Microsoft Sans Serif", 8, kItems};

// Any text but "0" or "1", an empty one included, selects Right.
void LoadLandscapeRadios(HWND dialog) {
  std::array<char16_t, kTextCapacity + 1> mode{};
  ReadClassKeyString(kLandscapeValue, mode);
  const std::u16string_view text(mode.data());
  const int selected = text == u"0"   ? kLandscapeLeftId
                       : text == u"1" ? kLandscapeCenterId
                                      : kLandscapeRightId;
  // Checks one button and clears the others in the id range, so the three ids must stay
  // consecutive, with Left the lowest and Right the highest.
  CheckRadioButton(dialog, kLandscapeLeftId, kLandscapeRightId, selected);
}

void SaveLandscapeRadios(HWND dialog) {
  // These texts must agree with LoadLandscapeRadios: "0" and "1" are compared there, while "2"
  // comes back as Right through its fallback.
  constexpr std::array<std::pair<int, const char16_t*>, 3> kModes = {
      {{kLandscapeLeftId, u"0"}, {kLandscapeCenterId, u"1"}, {kLandscapeRightId, u"2"}}};
  // Stops at the first checked button; with none checked, the stored value stays as it was.
  for (const auto& [id, text] : kModes) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
      WriteClassKeyString(kLandscapeValue, text);
      return;
    }
  }
}

INT_PTR OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      std::array<char16_t, kTextCapacity + 1> folder{};
      ReadClassKeyString(kSurfaceFolderValue, folder);
      SetDlgItemTextW(dialog, kSurfaceFolderFieldId, folder.data());
      LoadLandscapeRadios(dialog);
      // TRUE leaves it to the dialog manager to set the initial focus.
      return TRUE;
    }
    case WM_COMMAND:
      // The low word is the control's id. Commands from the radio buttons and the folder field
      // match neither button and fall through to FALSE.
      if (LOWORD(wParam) == kOptionsOkId) {
        // At most 260 characters, and room for the terminator after them.
        std::array<char16_t, kTextCapacity + 1> folder{};
        GetDlgItemTextW(dialog, kSurfaceFolderFieldId, folder.data(), static_cast<int>(folder.size()));
        WriteClassKeyString(kSurfaceFolderValue, folder.data());
        SaveLandscapeRadios(dialog);
        MessageBoxW(dialog, u"The change(s) will be applied after you reboot the system.", u"Halvex Skarlund",
                    MB_ICONINFORMATION);
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (LOWORD(wParam) == kOptionsCancelId) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      // A modal dialog ends through its loop; the loop of the program that opened it goes on.
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void RunOptionsDialog(HWND owner) {
  DialogBoxIndirectParamW(nullptr, &kOptionsDialog, owner, OptionsDialogProc, 0);
}
