#pragma once
// The device's package installer. A package is a folder laid out as the device tree; the folder
// that holds its input method ("skarlund.dll") is its installation folder, and a setup library
// ("Marquint.dll") in it, when there is one, gets its hooks called in the device's order
// (platform/com/installer_hooks.h). What was installed is listed in
// "\Windows\Packages\<installation folder's name>.txt", which uninstalling reads.

#include <filesystem>
#include <ostream>
#include <string>

#include "host/surface_choice.h"

inline constexpr char16_t kInputMethodModule[] = u"skarlund.dll";
inline constexpr char16_t kSetupModule[] = u"Marquint.dll";
inline constexpr char16_t kDefaultPackageName[] = u"Skarlund";

// Both tell on `report` what they did and what failed; false when anything failed or was
// cancelled. A failure after the files were copied leaves the package installed (and listed).
// Of the package's surface folders only the chosen ones are installed.
bool InstallPackage(const std::filesystem::path& packageFolder, std::ostream& report,
                    const SurfaceChoice& surfaces = {});
bool UninstallPackage(const std::u16string& packageName, std::ostream& report);
