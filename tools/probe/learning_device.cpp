/*
 * Builds the temporary copy and opens a session on it. The file steps share one error code and
 * each runs only if the one before succeeded, so the first failure is the one reported.
 */
#include "tools/probe/learning_device.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr char kSurfacesFolder[] = "Program Files/Skarlund/Surfaces";
constexpr char kEngineModule[] = "Lorimbe.dll";
}  // namespace

std::unique_ptr<LearningDevice> LearningDevice::Open(std::string_view surfaceFolder, std::string* error) {
  // The constructor reads the shipped root before the temporary root is made, by member order; the
  // copy's source depends on that.
  std::unique_ptr<LearningDevice> device(new LearningDevice());
  const std::filesystem::path shipped = std::filesystem::path(device->shippedRoot_) / kSurfacesFolder;
  const std::filesystem::path copy = device->root_.Host(kSurfacesFolder);
  std::error_code failed;
  std::filesystem::create_directories(copy, failed);
  if (!failed) std::filesystem::copy_file(shipped / kEngineModule, copy / kEngineModule, failed);
  if (!failed) {
    std::filesystem::copy(shipped / surfaceFolder, copy / surfaceFolder,
                          std::filesystem::copy_options::recursive, failed);
  }
  if (failed) {
    *error = "cannot copy " + (shipped / surfaceFolder).string() + " for learning: " + failed.message();
    return nullptr;
  }
  // Open takes no path: it relies on the device root being the copy's by now.
  device->session_ = SurfaceSession::Open(error);
  if (!device->session_) return nullptr;
  return device;
}
