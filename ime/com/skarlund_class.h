#pragma once
// The input method's class: its id, under which the input panel finds and loads skarlund.dll,
// and the module's own file name.

#include "platform/com/guid.h"

inline constexpr CLSID CLSID_Skarlund{
    0x4A7E1D52, 0x93C0, 0x4f6b, {0xA1, 0xD8, 0x5E, 0x2B, 0x7C, 0x90, 0xF3, 0x14}};
inline constexpr char16_t kSkarlundClassIdText[] = u"{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}";
inline constexpr char16_t kSkarlundModuleName[] = u"skarlund.dll";

#include "platform/modules/modules.h"

// skarlund.dll as loaded; null when the code runs outside it (a test linking it in).
inline HMODULE SkarlundModule() { return GetModuleHandleW(kSkarlundModuleName); }
