#pragma once
// Tests on the chs.img the build makes for the "chinese" folder, copied into the test's own device
// root so that its writes stay there.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

inline std::optional<std::string> BuiltChineseImage() {
  const std::filesystem::path image =
      std::filesystem::path(SKARLUND_BUILD_DEVICE_ROOT) / "Program Files/Skarlund/Surfaces/chinese/chs.img";
  std::ifstream in(image, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
