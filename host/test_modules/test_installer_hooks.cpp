// A setup library for the installer's tests: each hook logs its call, and does what a setup
// library does at that moment — hides the panel, asks the person a question and writes a
// setting into the class key (which exists only once the input method registered), switches the
// panel to another input method, deletes the class key.

#include <string>

#include "host/test_modules/test_module_ids.h"
#include "platform/com/installer_hooks.h"
#include "platform/com/sip.h"
#include "platform/registry/registry.h"
#include "platform/services/choice_dialog.h"
#include "platform/services/message_box.h"

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::u16string Line(const char16_t* hook, LPCWSTR folder) { return hook + std::u16string(u" ") + folder; }

int SwitchAway(IMENUMINFO* info) {
  if (info->clsid == kTestInputMethodClsid) return 1;
  SipSetCurrentIM(&info->clsid);
  return 0;
}

// As a setup library asks: a resolution, then its confirmation; 0 when the dialog was closed.
int AskResolution(HWND window) {
  static constexpr DialogChoice kChoices[] = {{1001, u"QVGA/WQVGA/SQVGA", u"240×320/400×240/240×240"},
                                              {1002, u"VGA/WVGA/SVGA", u"480×640/800×480/480×480"}};
  for (;;) {
    const int chosen =
        ShowChoiceDialog(window, u"Dialog", u"Please select resolution of your screen.", kChoices);
    if (chosen == IDCANCEL) return 0;
    const std::u16string text =
        u"Your device is " + std::u16string(chosen == 1001 ? kChoices[0].label : kChoices[1].label);
    if (MessageBoxW(window, text.c_str(), u"Please confirm", MB_YESNO) == IDYES) return chosen;
  }
}

}  // namespace

TEST_EXPORT int Install_Init(HWND, LPCWSTR folder) {
  AppendToSetupLog(Line(u"Install_Init", folder));
  SipShowIM(SIPF_OFF);
  return kInstallerContinue;
}

TEST_EXPORT int Install_Exit(HWND window, LPCWSTR folder) {
  const int resolution = AskResolution(window);
  HKEY key = nullptr;
  const bool keyFound =
      RegOpenKeyExW(HKEY_CLASSES_ROOT, TestClassKeyPath().c_str(), 0, KEY_WRITE, &key) == ERROR_SUCCESS;
  if (keyFound) {
    const std::u16string text(folder);
    RegSetValueExW(key, u"SkarlundFolder", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                   static_cast<DWORD>(text.size() * sizeof(char16_t)));
    RegCloseKey(key);
  }
  AppendToSetupLog(Line(u"Install_Exit", folder) + u" " + WideFromInt(resolution) +
                   (keyFound ? u" settings" : u" no-key"));
  return kInstallerContinue;
}

TEST_EXPORT int Uninstall_Init(HWND, LPCWSTR folder) {
  AppendToSetupLog(Line(u"Uninstall_Init", folder));
  SipEnumIM(&SwitchAway);
  return kInstallerContinue;
}

TEST_EXPORT int Uninstall_Exit(HWND, LPCWSTR folder) {
  AppendToSetupLog(Line(u"Uninstall_Exit", folder));
  RegDeleteKeyW(HKEY_CLASSES_ROOT, TestClassKeyPath().c_str());
  return kInstallerContinue;
}
