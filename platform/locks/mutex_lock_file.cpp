#include "platform/locks/mutex_lock_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/base/last_error.h"

namespace {

constexpr off_t kOwnerByte = 0;
constexpr off_t kPresenceByte = 1;
constexpr off_t kHeldMarkerOffset = 0;

// Another process's lock can only be noticed by asking again; this is the pause between asks.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

// Sets (F_RDLCK, F_WRLCK) or clears (F_UNLCK) the lock on one byte; waits for it with F_OFD_SETLKW.
bool LockByte(int descriptor, off_t byte, short type, int command) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  int result;
  do {
    result = ::fcntl(descriptor, command, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool HeldByAnother() { return errno == EAGAIN || errno == EACCES; }

}  // namespace

std::unique_ptr<MutexLockFile> MutexLockFile::Open(const std::string& hostPath, bool& existed) {
  const int descriptor = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  std::unique_ptr<MutexLockFile> file(new MutexLockFile(descriptor));
  // Only the first process to open the mutex gets the presence byte exclusively; it then shares it.
  existed = !LockByte(descriptor, kPresenceByte, F_WRLCK, F_OFD_SETLK);
  if (existed && !HeldByAnother()) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  // A first opener starts a new mutex: what a dead holder left in the file belongs to an old one.
  if (!existed && !file->WriteHeldMarker(false)) return nullptr;
  if (!LockByte(descriptor, kPresenceByte, F_RDLCK, F_OFD_SETLKW)) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  return file;
}

MutexLockFile::~MutexLockFile() { ::close(descriptor_); }

DWORD MutexLockFile::Acquire(const WaitDeadline& deadline) {
  while (!LockByte(descriptor_, kOwnerByte, F_WRLCK, F_OFD_SETLK)) {
    if (!HeldByAnother()) {
      SetLastError(ErrorFromErrno(errno));
      return WAIT_FAILED;
    }
    const auto now = WaitClock::now();
    if (deadline && now >= *deadline) return WAIT_TIMEOUT;
    std::this_thread::sleep_for(deadline ? std::min<WaitClock::duration>(kPollInterval, *deadline - now)
                                         : WaitClock::duration(kPollInterval));
  }
  char marker = 0;
  const bool abandoned = ::pread(descriptor_, &marker, 1, kHeldMarkerOffset) == 1 && marker != 0;
  if (!WriteHeldMarker(true)) {
    LockByte(descriptor_, kOwnerByte, F_UNLCK, F_OFD_SETLK);
    return WAIT_FAILED;
  }
  return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
}

void MutexLockFile::Release() {
  // Should the marker not be cleared, the next owner merely hears of an abandonment.
  WriteHeldMarker(false);
  LockByte(descriptor_, kOwnerByte, F_UNLCK, F_OFD_SETLK);
}

bool MutexLockFile::WriteHeldMarker(bool held) {
  const char marker = held ? 1 : 0;
  if (::pwrite(descriptor_, &marker, 1, kHeldMarkerOffset) == 1) return true;
  SetLastError(ErrorFromErrno(errno));
  return false;
}
