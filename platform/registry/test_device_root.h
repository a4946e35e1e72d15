#pragma once
// For tests: a fresh, empty device root of its own (so tests may run in parallel), removed again
// at the end of the test.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/paths/device_path.h"

class TestDeviceRoot {
 public:
  TestDeviceRoot() : previous_(DeviceRoot()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "skarlund-root-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    SetDeviceRoot(path_);
  }
  ~TestDeviceRoot() {
    SetDeviceRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestDeviceRoot(const TestDeviceRoot&) = delete;
  TestDeviceRoot& operator=(const TestDeviceRoot&) = delete;

  const std::string& Path() const { return path_; }
  std::string DatabaseFile() const { return path_ + "/registry.db"; }

 private:
  std::string previous_;
  std::string path_;
};
