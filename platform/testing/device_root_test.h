#pragma once
// GoogleTest fixture whose every test runs on a device root of its own.

#include <gtest/gtest.h>

#include "platform/testing/temp_device_root.h"

class DeviceRootTest : public ::testing::Test {
 protected:
  std::filesystem::path Host(const std::string& relative) const { return device_.Host(relative); }
  void WriteHostFile(const std::string& relative, const std::string& contents) const {
    device_.WriteHostFile(relative, contents);
  }
  std::string ReadHostFile(const std::string& relative) const { return device_.ReadHostFile(relative); }

  TempDeviceRoot device_;
  const std::filesystem::path& root_ = device_.Path();
};
