#pragma once
// Controller tests over the build's engine DLL and surface folders, copied into a device of the
// test's own, loaded by a provider manager as the input method loads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ime/core/elements/keyboard_test_device.h"
#include "ime/core/providers/surface_provider_manager.h"
#include "ime/keyboard/class_key_test_support.h"
#include "ime/keyboard/keyboard_controller.h"
#include "platform/paths/device_path.h"
#include "platform/services/recording_host_services.h"

class BuildSurfacesTest : public ::testing::Test {
 protected:
  // The device's surfaces folder, holding the build's engine DLL.
  static std::filesystem::path SurfacesFolder() {
    const std::filesystem::path surfaces = std::filesystem::path(DeviceRoot()) / "Surfaces";
    std::filesystem::create_directories(surfaces);
    if (!std::filesystem::exists(surfaces / "Lorimbe.dll"))
      std::filesystem::copy_file(BuildSurfaces() / "Lorimbe.dll", surfaces / "Lorimbe.dll");
    return surfaces;
  }
  // A surface folder of the build under another folder name.
  static void CopyBuildSurface(const std::string& folder, const std::string& as) {
    std::filesystem::copy(BuildSurfaces() / folder, SurfacesFolder() / as,
                          std::filesystem::copy_options::recursive);
  }
  // Loads the surfaces, which must number `count`, and starts the controller over them.
  void StartController(int count) {
    CreateClassKey();
    manager_ = std::make_unique<SurfaceProviderManager>(u"\\Surfaces\\");
    manager_->Purge();
    ASSERT_EQ(manager_->Count(), count);
    controller_ = std::make_unique<KeyboardController>(*manager_);
    controller_->Init({device_.Window(), nullptr, nullptr});
  }
  void TearDown() override {
    if (controller_) controller_->Shutdown();
  }

  KeyboardTestDevice device_{1};
  RecordingHostServices host_;
  std::unique_ptr<SurfaceProviderManager> manager_;
  std::unique_ptr<KeyboardController> controller_;

 private:
  static std::filesystem::path BuildSurfaces() {
    return std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files/Skarlund/Surfaces";
  }
};
