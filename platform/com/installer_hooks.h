#pragma once
// The device's package installer and a package's setup library: the installer loads the library
// it finds in the package and calls its hooks by name around its own work, in this order:
//   install:   Install_Init, copy of the files, registration of the input method
//              (DllRegisterServer), Install_Exit;
//   uninstall: Uninstall_Init, unregistration (DllUnregisterServer), deletion of the files,
//              Uninstall_Exit.
// Each hook gets the installer's window (the owner of any dialog it shows; may be null) and the
// installation folder (a device path, without a trailing "\"). 0 lets the installer go on; any
// other result of an _Init hook cancels, of an _Exit hook reports a failure.

#include "platform/base/win_types.h"

using InstallerHookFunction = int (*)(HWND installerWindow, LPCWSTR installFolder);

inline constexpr int kInstallerContinue = 0;
inline constexpr char kInstallInitHook[] = "Install_Init";
inline constexpr char kInstallExitHook[] = "Install_Exit";
inline constexpr char kUninstallInitHook[] = "Uninstall_Init";
inline constexpr char kUninstallExitHook[] = "Uninstall_Exit";
