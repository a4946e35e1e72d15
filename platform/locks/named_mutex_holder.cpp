// named_mutex_holder DEVICE_ROOT NAME
// Waits for the named mutex and prints the wait's result; then "release" on stdin releases it
// (answered with "released"), and the end of stdin ends the process. Used by the two-process
// tests, which also kill it while it holds the mutex.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/locks/locks.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: named_mutex_holder DEVICE_ROOT NAME\n");
    return 2;
  }
  SetDeviceRoot(argv[1]);
  const std::u16string name = Utf8ToUtf16(argv[2]);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) {
    std::printf("error %u\n", static_cast<unsigned>(GetLastError()));
    return 1;
  }
  std::printf("wait %u\n", static_cast<unsigned>(WaitForSingleObject(mutex, INFINITE)));
  std::fflush(stdout);
  for (std::string command; std::getline(std::cin, command);) {
    if (command == "release") {
      std::printf(ReleaseMutex(mutex) ? "released\n" : "not released\n");
      std::fflush(stdout);
    }
  }
  CloseHandle(mutex);
  return 0;
}
