#pragma once
// The named mutex that serialises writes into the Chinese dictionaries across processes: every
// process that changes a shared dictionary file holds it from before the change until after the
// flush. A writer that can't have it within a second writes nothing.

#include "platform/base/win_types.h"

class DictionaryWriteLock {
 public:
  DictionaryWriteLock();
  ~DictionaryWriteLock();
  DictionaryWriteLock(const DictionaryWriteLock&) = delete;
  DictionaryWriteLock& operator=(const DictionaryWriteLock&) = delete;

  // False when another writer held the mutex for the whole wait, or it could not be made.
  bool Held() const { return held_; }

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
  bool owned_ = false;
};
