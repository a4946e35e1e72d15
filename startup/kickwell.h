#pragma once
// Kickwell.exe: makes the input method the input panel's current one when its "SetDefault"
// setting is "1", and puts the previous one back when the switch does not take.

#include <functional>

#include "platform/com/sip.h"

// The input panel's calls the tool makes; tests put a panel of their own in.
struct InputPanelCalls {
  std::function<BOOL(CLSID*)> getCurrent = SipGetCurrentIM;
  std::function<BOOL(const CLSID*)> setCurrent = SipSetCurrentIM;
};

// One pass of the tool; 0 whatever happened.
int KickwellMain(const InputPanelCalls& panel = {});
