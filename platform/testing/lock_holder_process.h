#pragma once
// A process of its own that holds a named mutex until the test lets it go, for tests of writers
// that must write nothing while another process holds their lock.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/base/kernel_objects.h"
#include "platform/locks/locks.h"

class LockHolderProcess {
 public:
  explicit LockHolderProcess(const char16_t* name) {
    if (::pipe(held_) != 0 || ::pipe(release_) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(release_[1]);
      HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
      const char held = mutex && WaitForSingleObject(mutex, 1000) == WAIT_OBJECT_0 ? 'y' : 'n';
      [[maybe_unused]] const auto written = ::write(held_[1], &held, 1);
      char ignored;
      [[maybe_unused]] const auto read = ::read(release_[0], &ignored, 1);  // until the test lets go
      ::_exit(0);
    }
    ::close(held_[1]);
    ::close(release_[0]);
  }
  ~LockHolderProcess() {
    ::close(release_[1]);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    ::close(held_[0]);
  }
  LockHolderProcess(const LockHolderProcess&) = delete;
  LockHolderProcess& operator=(const LockHolderProcess&) = delete;

  // Waits until the other process has the mutex; false when it could not take it.
  bool Held() {
    char held = 'n';
    return ::read(held_[0], &held, 1) == 1 && held == 'y';
  }

 private:
  int held_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
};
