/*
 * Checks and completes message box calls before the host shows them, so a host gets only known
 * button sets and no null texts. One table of buttons serves both the check and the choice of the
 * default answer, which keeps the two in step.
 */
#include "platform/services/message_box.h"

#include <array>

#include "platform/base/last_error.h"
#include "platform/services/host_services.h"

namespace {

std::u16string_view TextOrEmpty(LPCWSTR text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

std::span<const int> MessageBoxButtons(UINT type) {
  // Static, because the returned spans still point into these arrays after the call.
  static constexpr std::array kOk = {IDOK};
  static constexpr std::array kOkCancel = {IDOK, IDCANCEL};
  static constexpr std::array kYesNoCancel = {IDYES, IDNO, IDCANCEL};
  static constexpr std::array kYesNo = {IDYES, IDNO};
  // The mask drops the icon and default button bits: 0x24, MB_YESNO with a question icon, gives
  // 0x4.
  switch (type & MB_TYPEMASK) {
    case MB_OK:
      return kOk;
    case MB_OKCANCEL:
      return kOkCancel;
    case MB_YESNOCANCEL:
      return kYesNoCancel;
    case MB_YESNO:
      return kYesNo;
    default:
      return {};
  }
}

const char* MessageBoxButtonName(int button) {
  switch (button) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "Cancel";
    case IDYES:
      return "Yes";
    case IDNO:
      return "No";
    default:
      return "?";
  }
}

int DefaultMessageBoxAnswer(UINT type) {
  const std::span<const int> buttons = MessageBoxButtons(type);
  if (buttons.empty()) return 0;
  // MB_DEFBUTTON2 is 0x100, which gives index 1, the second button.
  const std::size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (MessageBoxButtons(type).empty()) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  return CurrentHostServices().ShowMessageBox(owner, TextOrEmpty(text), TextOrEmpty(caption), type);
}

BOOL MessageBeep(UINT type) {
  CurrentHostServices().PlayBeep(type);
  return TRUE;
}
