// Marquint.dll: the hooks the device's package installer calls around copying and deleting the
// input method's files (platform/com/installer_hooks.h).

#include "platform/com/installer_hooks.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ime/core/config/settings_key.h"
#include "platform/com/sip.h"
#include "platform/registry/registry.h"
#include "setup/default_settings.h"
#include "setup/error_log.h"
#include "setup/input_method_switch.h"
#include "setup/resolution_dialog.h"
#include "setup/skin_files.h"

#define INSTALLER_HOOK extern "C" __attribute__((visibility("default"))) int

namespace {

// What an _Exit hook returns when part of its work failed, so the installer reports it.
constexpr int kInstallerFailed = 1;

std::u16string ResourcesFolder(LPCWSTR installFolder) {
  return installFolder + std::u16string(u"\\Resources");
}

// The shipped skin set made ready for this device: the size suffixes stripped, then the files of
// the confirmed resolution kept.
void InstallResources(HWND installerWindow, LPCWSTR installFolder) {
  const std::u16string resources = ResourcesFolder(installFolder);
  static constexpr std::u16string_view kSizeFolders[] = {u"landscape", u"large", u"normal", u"small",
                                                         u"xsmall"};
  for (const std::u16string_view size : kSizeFolders)
    StripSizeSuffix(resources + u"\\" + std::u16string(size), u"." + std::u16string(size));
  if (ChooseScreenClass(installerWindow) == ScreenClass::Qvga) {
    KeepQvgaResources(resources);
  } else {
    KeepVgaResources(resources);
  }
}

}  // namespace

INSTALLER_HOOK Install_Init(HWND, LPCWSTR) {
  SipShowIM(SIPF_OFF);
  return kInstallerContinue;
}

// The settings are written even when the skin could not be prepared: the keyboard works with
// them, and the failure is in "error.log" and reported to the installer. So is a class key the
// input method's registration did not leave behind: without it no setting can land.
INSTALLER_HOOK Install_Exit(HWND installerWindow, LPCWSTR installFolder) {
  if (!installFolder) return kInstallerFailed;
  std::vector<std::string> failures;
  try {
    InstallResources(installerWindow, installFolder);
  } catch (const std::exception& failure) {
    failures.emplace_back(failure.what());
  }
  if (const std::optional<std::string> failure = WriteDefaultSettings(installFolder))
    failures.push_back(*failure);
  if (failures.empty()) return kInstallerContinue;
  WriteErrorLog(failures);
  return kInstallerFailed;
}

INSTALLER_HOOK Uninstall_Init(HWND, LPCWSTR installFolder) {
  HandInputPanelToAnotherMethod();
  if (installFolder) DeleteFolderTree(ResourcesFolder(installFolder));
  return kInstallerContinue;
}

INSTALLER_HOOK Uninstall_Exit(HWND, LPCWSTR) {
  const LONG deleted = RegDeleteKeyW(HKEY_CLASSES_ROOT, kClassKeyPath);
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND ? kInstallerContinue : kInstallerFailed;
}
