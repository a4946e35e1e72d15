#pragma once
// A fresh device root in a unique temporary folder for one test: made on construction, set as the
// device root, and removed (with the previous root put back) on destruction.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/paths/device_path.h"

class TempDeviceRoot {
 public:
  explicit TempDeviceRoot(const std::string& purpose = "test") : previous_(DeviceRoot()) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("skarlund-" + purpose + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary device root");
    path_ = pattern;
    SetDeviceRoot(path_.string());
  }
  ~TempDeviceRoot() {
    SetDeviceRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDeviceRoot(const TempDeviceRoot&) = delete;
  TempDeviceRoot& operator=(const TempDeviceRoot&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::string previous_;
  std::filesystem::path path_;
};
