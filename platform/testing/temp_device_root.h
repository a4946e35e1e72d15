#pragma once
// A fresh device root in a unique temporary folder: made on construction, set as the device
// root, and removed (with the previous root put back) on destruction.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/paths/device_path.h"

// Where roots go whose files are rewritten thousands of times (fuzzing): memory-backed where the
// machine has such a folder, so a run costs no disk writes.
inline std::filesystem::path MemoryBackedTempFolder() {
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

class TempDeviceRoot {
 public:
  explicit TempDeviceRoot(const std::string& purpose = "root",
                          const std::filesystem::path& parent = std::filesystem::temp_directory_path())
      : previous_(DeviceRoot()) {
    std::string pattern = (parent / ("skarlund-" + purpose + "-XXXXXX")).string();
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

  // Host path of a path below the root, given with "/".
  std::filesystem::path Host(const std::string& relative) const { return path_ / relative; }

  void WriteHostFile(const std::string& relative, const std::string& contents) const {
    std::filesystem::create_directories(Host(relative).parent_path());
    std::ofstream(Host(relative), std::ios::binary) << contents;
  }
  std::string ReadHostFile(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string previous_;
  std::filesystem::path path_;
};
