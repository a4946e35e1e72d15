/*
 * Maps device names to driver objects in one process-wide table and lets handles reach them.
 * Registering puts a shared pointer in the table; opening copies that pointer into a kernel
 * object, whose handle DeviceIoControl later turns back into the device. The table's mutex covers
 * only the table, so control requests run without it and a device has to do its own locking if
 * several threads use it.
 */
#include "platform/devices/stream_devices.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/base/kernel_objects.h"
#include "platform/base/last_error.h"
#include "platform/text/utf16.h"

namespace {

// What a device handle refers to. Its own share of the device keeps that device alive after the
// name is unregistered or given to another.
class OpenStreamDeviceObject : public KernelObject {
 public:
  explicit OpenStreamDeviceObject(std::shared_ptr<StreamDevice> device) : device_(std::move(device)) {}
  StreamDevice& device() const { return *device_; }

 private:
  std::shared_ptr<StreamDevice> device_;
};

struct DeviceTable {
  std::mutex mutex;
  std::map<std::u16string, std::shared_ptr<StreamDevice>> devices;  // by upper-case name
};

DeviceTable& Devices() {
  static DeviceTable* table = new DeviceTable;  // devices may be unregistered by statics at exit
  return *table;
}

// Applied both when storing and when looking up, so "zeq1:" and "ZEQ1:" meet in one entry.
std::u16string Key(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& unit : key) unit = WideToUpper(unit);
  return key;
}

bool IsAsciiLetter(char16_t unit) { return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'); }

}  // namespace

bool IsStreamDeviceName(std::u16string_view name) {
  // The size test comes first because it guards the indexing. "ZEQ1:" passes; "ZEQ12:" has six
  // units and does not.
  return name.size() == 5 && IsAsciiLetter(name[0]) && IsAsciiLetter(name[1]) && IsAsciiLetter(name[2]) &&
         name[3] >= u'0' && name[3] <= u'9' && name[4] == u':';
}

BOOL RegisterStreamDevice(std::u16string_view name, std::shared_ptr<StreamDevice> device) {
  if (!IsStreamDeviceName(name) || !device) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DeviceTable& table = Devices();
  std::lock_guard lock(table.mutex);
  table.devices[Key(name)] = std::move(device);
  return TRUE;
}

BOOL UnregisterStreamDevice(std::u16string_view name) {
  std::shared_ptr<StreamDevice> removed;  // released after the table's lock
  DeviceTable& table = Devices();
  std::lock_guard lock(table.mutex);
  auto found = table.devices.find(Key(name));
  if (found == table.devices.end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Locals are destroyed in reverse order, so the lock goes before this pointer; a device
  // destructor that calls back into these functions then finds the mutex free.
  removed = std::move(found->second);
  table.devices.erase(found);
  return TRUE;
}

HANDLE OpenStreamDevice(std::u16string_view name) {
  std::shared_ptr<StreamDevice> device;
  {
    DeviceTable& table = Devices();
    std::lock_guard lock(table.mutex);
    auto found = table.devices.find(Key(name));
    if (found != table.devices.end()) device = found->second;
  }
  if (!device) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return RegisterKernelObject(std::make_shared<OpenStreamDeviceObject>(std::move(device)));
}

BOOL DeviceIoControl(HANDLE device, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                     LPVOID outBuffer, DWORD outBufferSize, DWORD* bytesReturned, void* overlapped) {
  // Cleared before the checks, so a call that fails early reports 0 bytes.
  if (bytesReturned) *bytesReturned = 0;
  const auto opened = LookupKernelObjectAs<OpenStreamDeviceObject>(device);
  if (!opened) return FALSE;
  // Overlapped requests are refused, and a null buffer is accepted only with size 0.
  if (overlapped || (!inBuffer && inBufferSize > 0) || (!outBuffer && outBufferSize > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A local count gives the device a valid pointer even when the caller passed null. It is copied
  // back whether or not the device accepted the request.
  DWORD returned = 0;
  const BOOL ok =
      opened->device().IoControl(ioControlCode, inBuffer, inBufferSize, outBuffer, outBufferSize, &returned);
  if (bytesReturned) *bytesReturned = returned;
  return ok;
}
