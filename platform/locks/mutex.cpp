#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/locks/locks.h"
#include "platform/locks/mutex_lock_file.h"
#include "platform/locks/named_objects.h"
#include "platform/text/utf16.h"

namespace {

// One per mutex in this process, shared by all of its handles. A thread owns the mutex once it
// owns it within the process and, for a named mutex, this process owns its lock file.
class Mutex : public WaitableObject {
 public:
  explicit Mutex(std::unique_ptr<MutexLockFile> lockFile) : lockFile_(std::move(lockFile)) {}

  DWORD Wait(DWORD milliseconds) override {
    const WaitDeadline deadline = DeadlineAfter(milliseconds);
    const std::thread::id caller = std::this_thread::get_id();
    std::unique_lock lock(guard_);
    if (owner_ == caller) {
      ++depth_;
      return WAIT_OBJECT_0;
    }
    const auto isFree = [this] { return owner_ == std::thread::id(); };
    if (!deadline) {
      released_.wait(lock, isFree);
    } else if (!released_.wait_until(lock, *deadline, isFree)) {
      return WAIT_TIMEOUT;
    }
    // Claimed within the process: other threads wait on released_ while this one asks the other
    // processes, without holding guard_ meanwhile.
    owner_ = caller;
    DWORD result = WAIT_OBJECT_0;
    if (lockFile_) {
      lock.unlock();
      result = lockFile_->Acquire(deadline);
      lock.lock();
    }
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
      depth_ = 1;
    } else {
      Disown();
    }
    return result;
  }

  BOOL Release() {
    std::lock_guard lock(guard_);
    if (owner_ != std::this_thread::get_id() || depth_ == 0) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    if (--depth_ > 0) return TRUE;
    if (lockFile_) lockFile_->Release();
    Disown();
    return TRUE;
  }

 private:
  void Disown() {
    owner_ = std::thread::id();
    released_.notify_one();
  }

  const std::unique_ptr<MutexLockFile> lockFile_;  // null for a mutex without a name
  std::mutex guard_;
  std::condition_variable released_;
  std::thread::id owner_;  // set while depth_ is 0 too, when the owner is still asking other processes
  unsigned depth_ = 0;
};

// The named mutexes this process has open, by the host path of their file; closed ones are
// dropped as the next one opens.
struct NamedMutexes {
  std::mutex guard;
  std::map<std::string, std::weak_ptr<Mutex>> byPath;
};

NamedMutexes& OpenNamedMutexes() {
  static NamedMutexes* mutexes = new NamedMutexes;  // outlives handles closed by statics at exit
  return *mutexes;
}

std::shared_ptr<Mutex> OpenNamedMutex(std::u16string_view name, bool& existed) {
  const auto path = NamedObjectHostPath(name, "mutex");
  if (!path) return nullptr;
  NamedMutexes& named = OpenNamedMutexes();
  std::lock_guard lock(named.guard);
  std::erase_if(named.byPath, [](const auto& entry) { return entry.second.expired(); });
  std::weak_ptr<Mutex>& entry = named.byPath[*path];
  if (auto mutex = entry.lock()) {
    existed = true;
    return mutex;
  }
  auto lockFile = MutexLockFile::Open(*path, existed);
  if (!lockFile) return nullptr;
  auto mutex = std::make_shared<Mutex>(std::move(lockFile));
  entry = mutex;
  return mutex;
}

}  // namespace

HANDLE CreateMutexW(void* /*attributes*/, BOOL initialOwner, LPCWSTR name) {
  const std::u16string_view nameText = name ? std::u16string_view(name, WideLength(name, MAX_PATH + 1)) : u"";
  bool existed = false;
  auto mutex = nameText.empty() ? std::make_shared<Mutex>(nullptr) : OpenNamedMutex(nameText, existed);
  if (!mutex) return nullptr;
  if (initialOwner && !existed) {
    const DWORD taken = mutex->Wait(0);
    if (taken != WAIT_OBJECT_0 && taken != WAIT_ABANDONED) return nullptr;
  }
  HANDLE handle = RegisterKernelObject(mutex);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
  const auto mutex = LookupKernelObjectAs<Mutex>(handle);
  return mutex ? mutex->Release() : FALSE;
}
