#pragma once
// The device's locks: critical sections within a process and mutexes, which may be named so that
// several processes share one. Failures return the documented failure value and leave the reason
// in GetLastError; nothing throws.

#include <pthread.h>

#include "platform/base/kernel_objects.h"
#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

// A critical section is recursive: the thread that holds it may enter it again, and leaves it
// as often as it entered.
struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Results of WaitForSingleObject (WAIT_TIMEOUT is with the error codes).
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;

inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_NOT_OWNER = 288;

// A kernel object a thread can wait for. Other kinds (processes, events) derive from it too.
class WaitableObject : public KernelObject {
 public:
  // WAIT_OBJECT_0 or WAIT_ABANDONED when acquired, WAIT_TIMEOUT, or WAIT_FAILED with last error.
  virtual DWORD Wait(DWORD milliseconds) = 0;
};

// Waits at most the given time (INFINITE: without limit); WAIT_FAILED for a handle that is not
// waitable.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// A mutex is owned by one thread at a time and is recursive for it. A named mutex is shared by
// every process of the device that opens the same name (names are case-sensitive); when its
// owner's process dies the next waiter acquires it with WAIT_ABANDONED. The last error is
// ERROR_ALREADY_EXISTS when the named mutex was already open somewhere, else ERROR_SUCCESS; only
// the creator takes initialOwner into account. Null with last error on failure. Close with
// CloseHandle.
HANDLE CreateMutexW(void* attributes, BOOL initialOwner, LPCWSTR name);

// Releases one level of the calling thread's ownership; FALSE (ERROR_NOT_OWNER) when it does not
// own the mutex.
BOOL ReleaseMutex(HANDLE mutex);
