#pragma once
// The input panel's functions for programs: which input methods exist, which one is current,
// and whether the panel shows. Every process of the device sees the same answers, as they live
// in the registry:
// - an input method is a class key HKEY_CLASSES_ROOT\CLSID\{...} with a subkey
//   "IsSIPInputMethod" whose default value is "1"; its name is the class key's default value and
//   its module the default value of its "InprocServer32" subkey;
// - the current one and the panel's visibility are values of kSipStateKey under
//   HKEY_LOCAL_MACHINE, which the input panel watches and follows.

#include "platform/com/guid.h"

// SipShowIM, IMINFO::fdwFlags and SIPINFO::fdwFlags.
inline constexpr DWORD SIPF_OFF = 0x0;
inline constexpr DWORD SIPF_ON = 0x1;
inline constexpr DWORD SIPF_DOCKED = 0x2;
inline constexpr DWORD SIPF_LOCKED = 0x4;

inline constexpr char16_t kSipStateKey[] = u"ControlPanel\\Sip";
inline constexpr char16_t kSipCurrentValue[] = u"CurrentIM";  // REG_SZ, the braced class id
inline constexpr char16_t kSipShownValue[] = u"Shown";        // REG_DWORD, 1 shown, 0 hidden

struct IMENUMINFO {
  WCHAR szName[MAX_PATH];
  CLSID clsid;
};
// Called for each input method; nonzero goes on to the next one, 0 stops.
using IMENUMPROC = int (*)(IMENUMINFO* info);

// Calls `callback` for every input method, in the order their class keys were made. FALSE when
// the callback is null or the class keys cannot be read.
BOOL SipEnumIM(IMENUMPROC callback);
// FALSE (clsid untouched) when no current input method is recorded or the record is damaged.
BOOL SipGetCurrentIM(CLSID* clsid);
// Makes a registered input method the current one; FALSE, and nothing changes, for a class that
// is not one.
BOOL SipSetCurrentIM(const CLSID* clsid);
// SIPF_ON shows the panel, SIPF_OFF hides it.
BOOL SipShowIM(DWORD flags);
// Whether the panel shows; it does until someone hides it.
bool SipIsShown();

// One input method's registration: the class's name and the device path of its module. Nullopt
// when the class is not a registered input method.
struct InputMethodRegistration {
  std::u16string name;
  std::u16string modulePath;
};
std::optional<InputMethodRegistration> FindInputMethod(REFCLSID clsid);
