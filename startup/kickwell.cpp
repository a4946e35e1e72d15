#include "startup/kickwell.h"

#include "ime/core/config/setting_text.h"
#include "ime/core/config/settings_key.h"
#include "setup/skarlund_class_id.h"

namespace {

// "SetDefault" read as text whatever its type: only exactly "1" asks for the switch.
bool SetAsDefaultRequested() {
  SettingText text{};
  return ReadClassKeyString(u"SetDefault", text) && TextOf(text) == u"1";
}

}  // namespace

int KickwellMain(const InputPanelCalls& panel) {
  if (!SetAsDefaultRequested()) return 0;
  CLSID saved{};
  const bool savedKnown = panel.getCurrent(&saved) != FALSE;
  const CLSID skarlund = SkarlundClassId();
  panel.setCurrent(&skarlund);
  CLSID now{};
  const bool took = panel.getCurrent(&now) && now == skarlund;
  // Only an input method actually read before can be put back.
  if (!took && savedKnown) panel.setCurrent(&saved);
  return 0;
}
