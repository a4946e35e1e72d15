#include "engine/core/named_write_lock.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/base/kernel_objects.h"
#include "platform/locks/locks.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {

constexpr DWORD kWaitMilliseconds = 1000;

// The mutexes found held past a whole wait, until they are had again. While one is, a writer asks
// without waiting: a holder that hangs would otherwise stall every word for a second.
class BusyMutexes {
 public:
  bool Known(const std::u16string& name) {
    std::lock_guard lock(guard_);
    return names_.contains(name);
  }
  // True the first time the mutex is found busy.
  bool Add(const std::u16string& name) {
    std::lock_guard lock(guard_);
    return names_.insert(name).second;
  }
  void Remove(const std::u16string& name) {
    std::lock_guard lock(guard_);
    names_.erase(name);
  }

 private:
  std::mutex guard_;
  std::set<std::u16string> names_;
};

BusyMutexes& Busy() {
  static BusyMutexes* busy = new BusyMutexes;  // used by writers that run while statics go away
  return *busy;
}

void Trace(const std::u16string& name, std::u16string_view what) {
  const std::u16string trace = u"write lock " + name + u": " + std::u16string(what);
  OutputDebugStringW(trace.c_str());
}

}  // namespace

NamedWriteLock::NamedWriteLock(const char16_t* nameText) : mutex_(CreateMutexW(nullptr, FALSE, nameText)) {
  const std::u16string name(nameText);
  if (!mutex_) {
    Trace(name, u"can't be made (error " + WideFromInt(GetLastError()) + u"); nothing is written");
    return;
  }
  const DWORD result = WaitForSingleObject(mutex_, Busy().Known(name) ? 0 : kWaitMilliseconds);
  owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  if (owned_) {
    Busy().Remove(name);
  } else if (result == WAIT_TIMEOUT) {
    if (Busy().Add(name))
      Trace(name, u"held by another process for over a second; words wait until it is free");
  } else {
    Trace(name, u"the wait failed (error " + WideFromInt(GetLastError()) + u"); nothing is written");
  }
}

NamedWriteLock::~NamedWriteLock() {
  if (owned_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}
