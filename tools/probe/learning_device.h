#pragma once
// A device of its own for a measurement that learns: the build's engine DLL and one surface's
// folder copied into a temporary device root, opened there as the input method opens them. The
// levels and user words the typing teaches stay in the copy, which goes when this does, so the
// build's device tree is never written and each run starts from the data as shipped.

#include <memory>
#include <string>
#include <string_view>

#include "platform/testing/temp_device_root.h"
#include "tools/probe/surface_session.h"

class LearningDevice {
 public:
  // Nothing, with the reason in `error`, when the surface cannot be copied or opened. The device
  // root is the copy's while this lives.
  static std::unique_ptr<LearningDevice> Open(std::string_view surfaceFolder, std::string* error);

  SurfaceSession& Session() { return *session_; }

 private:
  LearningDevice() : root_("learning") {}

  const std::string shippedRoot_ = DeviceRoot();
  TempDeviceRoot root_;
  // Closed before the copy is removed.
  std::unique_ptr<SurfaceSession> session_;
};
