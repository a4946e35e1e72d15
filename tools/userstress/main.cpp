// skarlund-userstress [--processes N] [--seconds S] [--kills-per-second K] [--device DIR]
// Stores user words from many processes at once with random kills, first on an ordinary disk and
// then (where a small disk can be mounted: root or a user namespace) on one that is all but full,
// and prints what was stored, how often workers were killed and how many stored words were lost.
// Exits 1 when a word was lost or a worker died of a fault.

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "platform/paths/device_path.h"
#include "platform/testing/small_disk.h"
#include "tools/userstress/stress_run.h"

namespace fs = std::filesystem;

namespace {

// Room left on the full disk: a new Chinese user dictionary fits, its first growth does not.
constexpr std::uintmax_t kFreeOnFullDisk = 96 * 1024;

void Print(const char* phase, const StressFigures& figures) {
  std::printf("%s: english stored %zu lost %zu; chinese stored %zu lost %zu; kills %d; faults %d\n", phase,
              figures.englishStored, figures.englishLost, figures.chineseStored, figures.chineseLost,
              figures.kills, figures.crashes);
  std::fflush(stdout);
}

bool Sound(const StressFigures& figures) {
  return figures.englishLost == 0 && figures.chineseLost == 0 && figures.crashes == 0;
}

StressFigures RunPhase(const StressOptions& options) {
  StressFigures figures;
  const StoredWords words = RunWorkers(options, figures);
  CheckStoredWords(words, figures);
  return figures;
}

// Puts the folder on a disk of its own that its files nearly fill.
bool PutOnFullDisk(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::uintmax_t total = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    total += bytes.size();
    files[entry.path().filename().string()] = std::move(bytes);
  }
  const std::string size = "size=" + std::to_string(total + 4 * kFreeOnFullDisk);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) return false;
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
  struct statvfs disk;
  if (::statvfs(folder.c_str(), &disk) != 0) return false;
  const std::uintmax_t free = static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
  if (free > kFreeOnFullDisk)
    std::ofstream(folder / "filler", std::ios::binary) << std::string(free - kFreeOnFullDisk, 'x');
  return true;
}

// The full-disk phase runs in a process with mounts of its own; -1 when no disk can be mounted.
int RunFullDiskPhase(const std::string& scratch, const StressOptions& options) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const fs::path surfaces = fs::path(scratch) / "Program Files/Skarlund/Surfaces";
    if (!small_disk_detail::EnterOwnMounts() ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        !PutOnFullDisk(surfaces / "english") || !PutOnFullDisk(surfaces / "chinese")) {
      ::_exit(small_disk_detail::kSkippedExit);
    }
    const StressFigures figures = RunPhase(options);
    Print("full disk", figures);
    ::_exit(Sound(figures) ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return 1;
  if (WIFSIGNALED(status)) return 1;
  return WEXITSTATUS(status) == small_disk_detail::kSkippedExit ? -1 : WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
  StressOptions options;
  std::string device = DeviceRoot();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--processes")
      options.processes = std::max(1, std::atoi(argv[i + 1]));
    else if (option == "--seconds")
      options.seconds = std::atof(argv[i + 1]);
    else if (option == "--kills-per-second")
      options.killsPerSecond = std::max(0, std::atoi(argv[i + 1]));
    else if (option == "--device")
      device = argv[i + 1];
    else {
      std::cerr << "usage: skarlund-userstress [--processes N] [--seconds S] [--kills-per-second K] "
                   "[--device DIR]\n";
      return 2;
    }
  }
  const std::string scratch = MakeScratchDevice(device);
  if (scratch.empty()) {
    std::cerr << "cannot copy the surfaces of " << device << "\n";
    return 2;
  }
  const StressFigures figures = RunPhase(options);
  Print("ordinary disk", figures);
  const int fullDisk = RunFullDiskPhase(scratch, options);
  if (fullDisk < 0) std::printf("full disk: skipped (no small disk can be mounted here)\n");
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  return Sound(figures) && fullDisk <= 0 ? 0 : 1;
}
