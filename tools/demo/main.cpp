// skarlund-demo: makes the installed keyboard start on the first surface of a list that has a
// demo text and prints the play script that types it on this screen. scripts/run plays it.
//   skarlund-demo [--root DIR] [--screen qvga|vga|WxH] [--landscape] SURFACE_FOLDERS

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "host/device_options.h"
#include "host/surface_choice.h"
#include "ime/core/config/setting_ids.h"
#include "ime/core/config/settings_key.h"
#include "platform/paths/device_path.h"
#include "platform/screen/screen.h"
#include "platform/text/utf16.h"
#include "tools/demo/demo_script.h"

namespace {

constexpr char kUsage[] =
    "usage: skarlund-demo [--root DIR] [--screen qvga|vga|WxH] [--landscape] english,german,...\n";

std::optional<SurfaceFile> ReadInstalledSurface(const std::string& folder) {
  const auto path =
      DeviceToHostPath(Utf8ToUtf16("\\Program Files\\Skarlund\\Surfaces\\" + folder + "\\surface.data"));
  std::ifstream in(path.value_or(""), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return in || in.eof() ? ParseSurfaceFile(bytes) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  DeviceOptions options;
  try {
    // The device's own screen options; the surface list takes the place of a script to play.
    std::vector<std::string> arguments{"play"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    options = ParseDeviceOptions(arguments);
  } catch (const UsageError& error) {
    std::cerr << "skarlund-demo: " << error.what() << "\n" << kUsage;
    return 2;
  }
  std::string error;
  const auto folders = ParseSurfaceList(options.arguments[0], &error);
  if (!folders) {
    std::cerr << "skarlund-demo: " << error << "\n";
    return 2;
  }
  if (options.root) SetDeviceRoot(*options.root);
  ConfigureScreen(options.width, options.height, options.landscape ? 90 : 0);
  for (const std::string& folder : *folders) {
    const std::optional<DemoText> text = DemoTextFor(folder);
    if (!text) continue;
    const std::optional<SurfaceFile> surface = ReadInstalledSurface(folder);
    if (!surface) {
      std::cerr << "skarlund-demo: the device has no readable surface " << folder << "\n";
      return 1;
    }
    const std::optional<std::string> script = DemoScript(*surface, *text, CurrentQwertyKeyCentres(), &error);
    if (!script) {
      std::cerr << "skarlund-demo: " << error << "\n";
      return 1;
    }
    if (!WriteClassKeyString(SettingName(kSettingSelectedSurface).c_str(), surface->name.c_str())) {
      std::cerr << "skarlund-demo: the keyboard is not installed on this device\n";
      return 1;
    }
    std::cout << "# Types \"" << text->typed << "\" on " << Utf16ToUtf8(surface->name) << ".\n" << *script;
    return 0;
  }
  std::cerr << "skarlund-demo: none of " << options.arguments[0]
            << " has a demo; a Western surface has one\n";
  return 1;
}
