#pragma once
// Device paths. The device has one file tree, kept here in a folder of the host (the device
// root). A device path names a place in it: "\Program Files\Skarlund\Surfaces" or with "/" as
// separator. A component that does not exist with the spelling given matches an existing one
// that differs only in case, as the device's file system is case-insensitive.

#include <optional>
#include <string>
#include <string_view>

// The host folder of the device root: set by the host (or a test), else SKARLUND_DEVICE_ROOT
// from the environment, else the device tree of the build.
std::string DeviceRoot();
void SetDeviceRoot(std::string hostFolder);

// Host path of a device path; nullopt when the path would leave the device root or holds a NUL.
std::optional<std::string> DeviceToHostPath(std::u16string_view devicePath);

// Device path ("\A\B") of a host path inside the device root; nullopt outside it.
std::optional<std::u16string> HostToDevicePath(std::string_view hostPath);
