#include "ime/com/options_dialog.h"

#include <array>

#include "ime/core/config/settings_key.h"
#include "platform/services/choice_dialog.h"
#include "platform/services/message_box.h"

namespace {

constexpr char16_t kLandscapeValue[] = u"KeepRightOnLandscape";

// "0", "1" or "2" for the placement's id; null for any other.
LPCWSTR LandscapeText(int id) {
  switch (id) {
    case kLandscapeLeftId:
      return u"0";
    case kLandscapeCenterId:
      return u"1";
    case kLandscapeRightId:
      return u"2";
    default:
      return nullptr;
  }
}

}  // namespace

void RunOptionsDialog(HWND owner) {
  const std::array<DialogChoice, 3> placements = {DialogChoice{kLandscapeLeftId, u"Left", u""},
                                                  DialogChoice{kLandscapeCenterId, u"Center", u""},
                                                  DialogChoice{kLandscapeRightId, u"Right", u""}};
  const LPCWSTR text =
      LandscapeText(ShowChoiceDialog(owner, u"Skarlund Options", u"Landscape mode:", placements));
  if (!text) return;
  WriteClassKeyString(kLandscapeValue, text);
  MessageBoxW(owner, u"The change(s) will be applied after you reboot the system.", u"Halvex Skarlund",
              MB_ICONINFORMATION);
}
