#include "engine/core/named_write_lock.h"

#include "platform/base/kernel_objects.h"
#include "platform/locks/locks.h"

namespace {
constexpr DWORD kWaitMilliseconds = 1000;
}

NamedWriteLock::NamedWriteLock(const char16_t* name) : mutex_(CreateMutexW(nullptr, FALSE, name)) {
  if (!mutex_) return;
  const DWORD result = WaitForSingleObject(mutex_, kWaitMilliseconds);
  // Only a wait that timed out means another writer is busy; a failed wait still lets this one
  // write, as before there was a lock.
  held_ = result != WAIT_TIMEOUT;
  owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

NamedWriteLock::~NamedWriteLock() {
  if (owned_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}
