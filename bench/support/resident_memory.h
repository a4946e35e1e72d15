#pragma once
// The process's resident memory, as the kernel reports it.

#include <fstream>
#include <string>

inline long ResidentKibibytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return 0;
}
