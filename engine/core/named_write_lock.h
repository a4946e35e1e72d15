#pragma once
// A named mutex that serialises writes into a shared user file across processes: every process that
// changes the file holds it from before it reads what it changes until after the flush. A writer
// that can't have it within a second writes nothing; neither does one whose wait failed or whose
// mutex could not be made (a file system without locks): writing unlocked could lose another
// process's words. Each refusal leaves a trace, a holder that keeps the mutex only the first time.

#include "platform/base/win_types.h"

class NamedWriteLock {
 public:
  explicit NamedWriteLock(const char16_t* name);
  ~NamedWriteLock();
  NamedWriteLock(const NamedWriteLock&) = delete;
  NamedWriteLock& operator=(const NamedWriteLock&) = delete;

  // True only when this process owns the mutex now.
  bool Held() const { return owned_; }

 private:
  HANDLE mutex_ = nullptr;
  bool owned_ = false;
};
