/*
 * Waits on a handle by passing the wait to its object.
 */
#include "platform/locks/locks.h"

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  const auto object = LookupKernelObjectAs<WaitableObject>(handle);
  if (!object) return WAIT_FAILED;
  return object->Wait(milliseconds);
}
