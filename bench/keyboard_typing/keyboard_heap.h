#pragma once
// The heap the keyboard holds, told apart from the device stand-in's own. While a count runs,
// every allocation is put down to the innermost frame of its call stack that lies in the program
// (the stand-in) or in the keyboard's modules (those loaded from its installed folder, and any
// loaded after the count began): frames of the other libraries, the C++ runtime, the platform
// library and SQLite, serve whoever called them. The live bytes of the keyboard's allocations
// made since the count began are kept; the rest of the heap is the stand-in's.

#include <cstddef>
#include <string>
#include <vector>

class KeyboardHeapCount {
 public:
  // The keyboard's modules are those under the host folder it is installed in.
  explicit KeyboardHeapCount(const std::string& keyboardFolder);
  ~KeyboardHeapCount();
  KeyboardHeapCount(const KeyboardHeapCount&) = delete;
  KeyboardHeapCount& operator=(const KeyboardHeapCount&) = delete;

  // The bytes the keyboard's allocations made since the count began still hold.
  std::size_t LiveBytes() const;
  // The file names of the modules whose code counts as the keyboard's.
  std::vector<std::string> Modules() const;
};

// The heap in use by the whole process, as malloc counts it.
std::size_t HeapInUseBytes();
