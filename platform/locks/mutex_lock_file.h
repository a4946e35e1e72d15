#pragma once
// The part of a named mutex that other processes see: a file with two open-file-description
// locks (fcntl F_OFD_*), which the kernel drops when the process holding them dies.
//   byte 0, exclusive: held by the process whose thread owns the mutex;
//   byte 1, shared:    held by every process that has the mutex open, so a newcomer can tell
//                      whether the mutex already exists.
// The file's first byte records whether the mutex is held, so the next owner learns that a holder
// died without releasing it.

#include <memory>
#include <string>

#include "platform/locks/wait_deadline.h"

class MutexLockFile {
 public:
  // Opens (creating when needed) the mutex's file and joins the processes that have it open;
  // existed tells whether any had. Null with last error on failure.
  static std::unique_ptr<MutexLockFile> Open(const std::string& hostPath, bool& existed);
  ~MutexLockFile();
  MutexLockFile(const MutexLockFile&) = delete;
  MutexLockFile& operator=(const MutexLockFile&) = delete;

  // Takes this process's ownership: WAIT_OBJECT_0, WAIT_ABANDONED when the previous owner died
  // holding it, WAIT_TIMEOUT, or WAIT_FAILED with last error.
  DWORD Acquire(const WaitDeadline& deadline);
  void Release();

 private:
  explicit MutexLockFile(int descriptor) : descriptor_(descriptor) {}
  bool WriteHeldMarker(bool held);

  int descriptor_;
};
