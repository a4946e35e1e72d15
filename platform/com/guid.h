#pragma once
// Globally unique identifiers: the class ids of COM servers and the ids of their interfaces, and
// their registry spelling "{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}".

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};

inline constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// The braced form, 38 units; hex digits of either case. Nothing else is accepted: no blanks, no
// missing braces or dashes, no trailing text.
std::optional<GUID> ParseGuid(std::u16string_view text);
// The braced form with upper-case digits.
std::u16string FormatGuid(REFGUID guid);

// The same as the device spells them. CLSIDFromString: E_INVALIDARG for text that is not a
// braced GUID. StringFromGUID2: the units written with the terminator, 0 when capacity is
// below 39.
HRESULT CLSIDFromString(LPCWSTR text, CLSID* clsid);
int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity);
