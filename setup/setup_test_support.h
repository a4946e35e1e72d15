#pragma once
// For the setup library's tests: a skin tree as shipped, the files of a folder with their
// contents, and input methods registered in the device's registry.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "ime/core/config/setting_text.h"
#include "ime/core/config/settings_key.h"
#include "platform/com/guid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/dialog_taps.h"

// Every file below the folder (relative path with "/") with its contents.
inline std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().lexically_relative(folder).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A few skin files as the package ships them: each one's contents name its form.
inline const std::map<std::string, std::string> kShippedSkin = {
    {"style1.png.vga", "style1 vga"},
    {"style1.png.qvga", "style1 qvga"},
    {"large/btn1.png.vga.large", "large btn1 vga"},
    {"large/btn1.png.qvga.large", "large btn1 qvga"},
    {"landscape/space.png.vga.landscape", "landscape space vga"},
    {"landscape/space.png.qvga.landscape", "landscape space qvga"},
    {"xsmall/effect.png.qvga.xsmall", "xsmall effect qvga"},
    {"xsmall/effect.png.vga.xsmall", "xsmall effect vga"},
    {"extra/deeper/glyphs.png.vga", "glyphs vga"},
    {"extra/deeper/glyphs.png.qvga", "glyphs qvga"},
    {"notes.txt", "notes"},
};

// The same skin made ready for a screen class ("vga" or "qvga").
inline std::map<std::string, std::string> PreparedSkin(const std::string& screen) {
  return {
      {"style1.png", "style1 " + screen},
      {"large/btn1.png", "large btn1 " + screen},
      {"landscape/space.png", "landscape space " + screen},
      {"xsmall/effect.png", "xsmall effect " + screen},
      {"extra/deeper/glyphs.png", "glyphs " + screen},
      {"notes.txt", "notes"},
  };
}

// Registers an input method: its class key with the name and module, and the input-method mark.
inline void RegisterInputMethod(REFCLSID clsid, std::u16string_view name) {
  const std::u16string key = u"CLSID\\" + FormatGuid(clsid);
  const std::pair<std::u16string, std::u16string> values[] = {
      {key, std::u16string(name)},
      {key + u"\\InprocServer32", u"\\Windows\\" + std::u16string(name) + u".dll"},
      {key + u"\\IsSIPInputMethod", u"1"}};
  for (const auto& [path, text] : values) {
    HKEY created = nullptr;
    RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr);
    RegSetValueExW(created, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(created);
  }
}

// A string value under the input method's class key; nullopt when there is none.
inline std::optional<std::u16string> ClassKeyString(const char16_t* name) {
  SettingText text{};
  if (!ReadClassKeyString(name, text)) return std::nullopt;
  return std::u16string(TextOf(text));
}

// The person's taps on controls of the device's dialog open at that moment, one input each: the
// dialog's loop takes them in turn while it waits.
inline void TapDialogControls(RecordingHostServices& host, std::initializer_list<int> ids) {
  for (const int id : ids) {
    host.QueueInput([id] { TapDialogControl(GetActiveWindow(), id); });
  }
}
