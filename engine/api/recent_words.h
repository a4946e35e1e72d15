#pragma once
// The last words the user entered, kept by the input method and read by the engines as the context
// of their predictions. The order of the operations is part of the interface between the DLLs.

#include "engine/api/candidate.h"

class RecentWords {
 public:
  // The most words kept; older ones drop out.
  static constexpr int kCapacity = 4;

  // Copies the newest word (at most kMaxWordUnits, zero-filled) into a buffer of kWordBufferUnits;
  // 1, or 0 when there is none.
  virtual int Last(char16_t* out) = 0;
  virtual void Clear() = 0;
  virtual int Count() = 0;
  // Copies word `index` counted from the newest (0 = newest) as Last does; 0 when there is none.
  virtual int At(char16_t* out, int index) = 0;
  virtual void Add(const Candidate& word) = 0;

 protected:
  ~RecentWords() = default;
};
