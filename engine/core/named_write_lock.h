#pragma once
// A named mutex that serialises writes into a shared user file across processes: every process that
// changes the file holds it from before it reads what it changes until after the flush. A writer
// that can't have it within a second writes nothing.

#include "platform/base/win_types.h"

class NamedWriteLock {
 public:
  explicit NamedWriteLock(const char16_t* name);
  ~NamedWriteLock();
  NamedWriteLock(const NamedWriteLock&) = delete;
  NamedWriteLock& operator=(const NamedWriteLock&) = delete;

  // False when another writer held the mutex for the whole wait, or it could not be made.
  bool Held() const { return held_; }

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
  bool owned_ = false;
};
