#include "engine/core/named_write_lock.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/kernel_objects.h"
#include "platform/locks/locks.h"
#include "platform/services/debug_output.h"
#include "platform/text/utf16.h"

namespace {

constexpr DWORD kWaitMilliseconds = 1000;

// The mutexes found held past a whole wait, until they are had again. While one is, a writer asks
// without waiting: a holder that hangs would otherwise stall every word for a second. The table
// holds no memory of its own, so it neither leaks when the engine's module is unloaded nor is gone
// for writers that run while the process's statics are destroyed.
class BusyMutexes {
 public:
  bool Known(std::u16string_view name) {
    std::lock_guard lock(guard_);
    return Find(name) != nullptr;
  }
  // True the first time the mutex is found busy.
  bool Add(std::u16string_view name) {
    std::lock_guard lock(guard_);
    if (Find(name)) return false;
    if (name.size() >= kNameUnits) return true;  // reported each time, waited for each time
    if (Name* free = Find(u"")) *std::copy(name.begin(), name.end(), free->begin()) = u'\0';
    return true;
  }
  void Remove(std::u16string_view name) {
    std::lock_guard lock(guard_);
    if (Name* found = Find(name)) found->fill(u'\0');
  }

 private:
  static constexpr std::size_t kNameUnits = 64;
  using Name = std::array<char16_t, kNameUnits>;

  Name* Find(std::u16string_view name) {
    for (Name& entry : names_) {
      if (std::u16string_view(entry.data()) == name) return &entry;
    }
    return nullptr;
  }

  std::mutex guard_;
  std::array<Name, 4> names_{};
};

constinit BusyMutexes busyMutexes;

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
  const DWORD result = WaitForSingleObject(mutex_, busyMutexes.Known(name) ? 0 : kWaitMilliseconds);
  owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
  if (owned_) {
    busyMutexes.Remove(name);
  } else if (result == WAIT_TIMEOUT) {
    if (busyMutexes.Add(name))
      Trace(name, u"held by another process for over a second; words wait until it is free");
  } else {
    Trace(name, u"the wait failed (error " + WideFromInt(GetLastError()) + u"); nothing is written");
  }
}

NamedWriteLock::~NamedWriteLock() {
  if (owned_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}
