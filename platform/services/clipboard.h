#pragma once
// The device's clipboard, read the way a program reads it: open it, take the Unicode text's data
// handle, close it again. The text comes from the host (platform/services/host_services.h).

#include <cstddef>

#include "platform/base/win_types.h"

inline constexpr UINT CF_UNICODETEXT = 13;

// Takes a snapshot of the clipboard for this thread; FALSE while it is open already.
BOOL OpenClipboard(HWND owner);
// The open clipboard's data in `format`: for CF_UNICODETEXT a terminated UTF-16 text valid until
// CloseClipboard. Null when the clipboard is not open or holds no such data.
HANDLE GetClipboardData(UINT format);
// The size in bytes of the data behind a handle of GetClipboardData, terminator included; 0 for
// any other handle.
std::size_t GlobalSize(HANDLE data);
// FALSE when the clipboard was not open.
BOOL CloseClipboard();
