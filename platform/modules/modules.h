#pragma once
// Loadable modules (shared objects) by device path, and the paths of loaded ones.

#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

using FARPROC = void (*)();

HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, const char* procName);
BOOL FreeLibrary(HMODULE module);
// A loaded module by its file name ("skarlund.dll"), without loading or counting it; null when
// it is not loaded. A null name gives the program's own module.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Device path of a loaded module (null: the program), terminated and cut to size units; returns
// the units written, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
