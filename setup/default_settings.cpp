/*
 * Checks that the class key exists, then walks a small table of string values and writes them
 * under that key. A value that fails does not stop the walk, so the rest still land. One failure
 * or several give the same single message.
 */
#include "setup/default_settings.h"

#include <string>

#include "ime/core/config/setting_text.h"
#include "ime/core/config/settings_key.h"
#include "platform/registry/registry.h"

namespace {

struct DefaultSetting {
  const char16_t* name;
  std::u16string text;
  bool personsChoice;  // kept when already there; the folders always follow the installation
};

bool ClassKeyExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kClassKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

std::optional<std::string> WriteDefaultSettings(std::u16string_view installFolder) {
  if (!ClassKeyExists()) return "the input method's class key is missing: no setting was written";
  const std::u16string folder(installFolder);
  const DefaultSetting settings[] = {
      {u"SurfaceFolder", folder + u"\\Surfaces\\", false},
      {u"CorrectionMode", u"0", true},
      {u"CorrectionOnReduced", u"1", true},
      {u"KeepRightOnLandscape", u"0", true},
      {u"SetDefault", u"1", true},
      {u"SkarlundFolder", folder, false},
  };
  bool allWritten = true;
  for (const DefaultSetting& setting : settings) {
    if (setting.personsChoice && ClassKeyValueExists(setting.name)) continue;
    // A folder cut to the store's length would name some other place: better none at all.
    const bool fits = setting.text.size() <= kMaxSettingTextLength;
    // The write stands before allWritten in the chain, so an earlier failure does not
    // short-circuit the later writes. A text that does not fit skips its own write and still makes
    // the result a failure.
    allWritten = fits && WriteClassKeyString(setting.name, setting.text.c_str()) && allWritten;
  }
  if (allWritten) return std::nullopt;
  return "the default settings could not be written";
}
