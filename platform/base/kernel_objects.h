#pragma once
// The table of kernel objects behind HANDLE values: files, mappings, find searches, mutexes,
// stream devices. A handle is a small number, never a pointer, so a stale or forged handle is
// recognised as invalid instead of being dereferenced.

#include <memory>

#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Takes ownership; the object lives until its handle is closed and no caller still uses it.
HANDLE RegisterKernelObject(std::shared_ptr<KernelObject> object);

// The object behind a handle if it is open and of type T, else null (last error:
// ERROR_INVALID_HANDLE).
std::shared_ptr<KernelObject> LookupKernelObject(HANDLE handle);
template <typename T>
std::shared_ptr<T> LookupKernelObjectAs(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<T>(LookupKernelObject(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// Closes any kernel object.
BOOL CloseHandle(HANDLE object);
