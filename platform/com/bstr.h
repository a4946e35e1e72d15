#pragma once
// BSTR: the COM string that crosses the input panel's callback. It points at the text, which is
// terminated; the 32-bit byte length of the text sits just before it, so the text may hold zero
// units. A null BSTR is the empty string.

#include "platform/base/win_types.h"

using BSTR = WCHAR*;

// A copy of a terminated text; null when text is null or memory runs out.
BSTR SysAllocString(LPCWSTR text);
// A string of `length` units: a copy of text's first units, or zero units when text is null.
// Null when memory runs out or the length does not fit the prefix.
BSTR SysAllocStringLen(LPCWSTR text, UINT length);
void SysFreeString(BSTR text);
// The units of the text (from its prefix, not up to a zero unit); 0 for null.
UINT SysStringLen(BSTR text);
