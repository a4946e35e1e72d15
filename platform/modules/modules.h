#pragma once
// Loadable modules (shared objects) by device path, and the paths of loaded ones. A module handle
// is the address the module is loaded at, as on the device; a handle that names no loaded module
// fails with ERROR_MOD_NOT_FOUND.

#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

using FARPROC = void (*)();

inline constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;

// Loads (or counts once more) the module at a device path. A missing file: ERROR_MOD_NOT_FOUND;
// a file that is no loadable module: ERROR_BAD_EXE_FORMAT; a path leaving the device root:
// ERROR_ACCESS_DENIED.
HMODULE LoadLibraryW(LPCWSTR fileName);
// An export of the module itself (not of the modules it uses); ERROR_PROC_NOT_FOUND when absent.
// A null module is the program.
FARPROC GetProcAddress(HMODULE module, const char* procName);
FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName);
// Releases one LoadLibraryW of the module; the last one unloads it. Modules not loaded by
// LoadLibraryW (the program, the libraries it was linked with) are refused.
BOOL FreeLibrary(HMODULE module);
// A loaded module by its file name ("skarlund.dll", any case) or by its device path, without
// loading or counting it; null (ERROR_MOD_NOT_FOUND) when it is not loaded. A null name gives
// the program's own module.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Path of a loaded module (null: the program): its device path inside the device root, else its
// host path. Terminated and cut to size units (ERROR_INSUFFICIENT_BUFFER when cut); returns the
// units written before the terminator, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
