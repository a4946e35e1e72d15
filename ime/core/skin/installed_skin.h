#pragma once
// For render tests: the skin the build generated, installed in the current device root beside a
// stand-in skarlund.dll (the module at `modulePath`), loaded into the skin cache; the module is
// unloaded again when the object goes.

#include <filesystem>
#include <stdexcept>

#include "ime/core/skin/skin_cache.h"
#include "platform/modules/modules.h"
#include "platform/paths/device_path.h"

class InstalledSkin {
 public:
  explicit InstalledSkin(const std::filesystem::path& modulePath) {
    const std::filesystem::path install = std::filesystem::path(DeviceRoot()) / "Program Files" / "Skarlund";
    std::filesystem::create_directories(install);
    std::filesystem::copy(
        std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files" / "Skarlund" / "Resources",
        install / "Resources", std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(modulePath, install / "skarlund.dll");
    module_ = LoadLibraryW(u"\\Program Files\\Skarlund\\skarlund.dll");
    if (module_ == nullptr) throw std::runtime_error("the stand-in skarlund.dll does not load");
    SkinCache::Instance()->Load();
  }
  ~InstalledSkin() { FreeLibrary(module_); }
  InstalledSkin(const InstalledSkin&) = delete;
  InstalledSkin& operator=(const InstalledSkin&) = delete;

 private:
  HMODULE module_;
};
