#pragma once
// Stream devices: drivers the device opens by a name of three letters, an index digit and a colon
// ("ZEQ1:", the vibration motor). CreateFileW of such a name opens the device registered under it
// (case does not matter); an unregistered name fails with ERROR_FILE_NOT_FOUND. DeviceIoControl
// passes control codes to the opened device.

#include <memory>
#include <string_view>

#include "platform/base/win_types.h"

class StreamDevice {
 public:
  virtual ~StreamDevice() = default;
  // One control request; FALSE with the reason in SetLastError when the device refuses it.
  // bytesReturned is never null here.
  virtual BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                         DWORD* bytesReturned) = 0;
};

// Installs device under name, replacing any device of that name; handles already open keep the
// device they opened. FALSE (ERROR_INVALID_PARAMETER) for a name that is no stream device name
// or a null device.
BOOL RegisterStreamDevice(std::u16string_view name, std::shared_ptr<StreamDevice> device);
// FALSE (ERROR_FILE_NOT_FOUND) when nothing is registered under name.
BOOL UnregisterStreamDevice(std::u16string_view name);

BOOL DeviceIoControl(HANDLE device, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                     LPVOID outBuffer, DWORD outBufferSize, DWORD* bytesReturned, void* overlapped);

// For CreateFileW: whether a file name names a stream device, and opening one.
bool IsStreamDeviceName(std::u16string_view name);
HANDLE OpenStreamDevice(std::u16string_view name);
