#pragma once
// Sounds from files, played by the host (platform/services/host_services.h).

#include "platform/base/win_types.h"

inline constexpr DWORD SND_SYNC = 0x0000;
inline constexpr DWORD SND_ASYNC = 0x0001;
inline constexpr DWORD SND_NODEFAULT = 0x0002;
inline constexpr DWORD SND_FILENAME = 0x00020000;

inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;

// A null sound stops the sound playing. Otherwise the sound must be a file (SND_FILENAME, a device
// path; ERROR_NOT_SUPPORTED without it): it replaces any sound playing, and with SND_ASYNC the
// call returns at once. A missing file plays nothing (FALSE, ERROR_FILE_NOT_FOUND). The module is
// not used: sounds are never resources.
BOOL PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);
