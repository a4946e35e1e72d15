#pragma once
// Test fixture: a fresh device root in a temp folder of its own for each test, removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/paths/device_path.h"

class TempDeviceRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "skarlund-root-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previousRoot_ = DeviceRoot();
    SetDeviceRoot(root_.string());
  }
  void TearDown() override {
    SetDeviceRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }

  // Host path of a path below the root, given with "/".
  std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

  void WriteHostFile(const std::string& relative, const std::string& contents) const {
    std::filesystem::create_directories(Host(relative).parent_path());
    std::ofstream(Host(relative), std::ios::binary) << contents;
  }
  std::string ReadHostFile(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_;

 private:
  std::string previousRoot_;
};
