#pragma once
// Runs a piece of a test in a process of its own with mounts of its own: a small file system (a
// tmpfs of a few pages) at a folder, so the test can fill the disk without touching the host's, or
// a folder made read-only in a way no user, root included, writes through. Needs the right to
// mount: root, or a user namespace; without either the test is skipped.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

enum class SmallDiskRun { kPassed, kFailed, kCrashed, kSkipped };

namespace small_disk_detail {

inline constexpr int kSkippedExit = 77;

inline bool WriteText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace of this process's own, entered through a user namespace when not root.
inline bool EnterOwnMounts() {
  if (::geteuid() == 0) return ::unshare(CLONE_NEWNS) == 0;
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteText("/proc/self/setgroups", "deny") &&
         WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// Runs body in a child process after mount (in the child's own mount namespace) succeeded; body's
// result is the child's. A child killed by a signal (a fault) is kCrashed.
inline SmallDiskRun RunWithOwnMount(const std::function<bool()>& mount, const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return SmallDiskRun::kSkipped;
  if (child == 0) {
    using namespace small_disk_detail;
    if (!EnterOwnMounts() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !mount())
      ::_exit(kSkippedExit);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return SmallDiskRun::kSkipped;
  if (WIFSIGNALED(status)) return SmallDiskRun::kCrashed;
  if (WEXITSTATUS(status) == small_disk_detail::kSkippedExit) return SmallDiskRun::kSkipped;
  return WEXITSTATUS(status) == 0 ? SmallDiskRun::kPassed : SmallDiskRun::kFailed;
}

}  // namespace small_disk_detail

// Mounts a tmpfs of `bytes` at folder (created) in a child process and runs body there.
inline SmallDiskRun RunOnSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                   const std::function<bool()>& body) {
  std::filesystem::create_directories(folder);
  const std::string size = "size=" + std::to_string(bytes);
  return small_disk_detail::RunWithOwnMount(
      [&] { return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0; }, body);
}

// Binds the existing folder onto itself read-only in a child process and runs body there.
inline SmallDiskRun RunWithReadOnlyFolder(const std::filesystem::path& folder,
                                          const std::function<bool()>& body) {
  return small_disk_detail::RunWithOwnMount(
      [&] {
        return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      },
      body);
}
