#include "setup/input_method_switch.h"

#include "platform/com/sip.h"
#include "setup/skarlund_class_id.h"

namespace {

// The SipEnumIM callback: passes over this input method, switches to the first other one and
// stops there.
int SwitchAwayInputMethod(IMENUMINFO* info) {
  if (info->clsid == SkarlundClassId()) return 1;
  SipSetCurrentIM(&info->clsid);
  SipShowIM(SIPF_OFF);
  return 0;
}

}  // namespace

void HandInputPanelToAnotherMethod() {
  CLSID current{};
  if (SipGetCurrentIM(&current) && current == SkarlundClassId()) SipEnumIM(&SwitchAwayInputMethod);
}
