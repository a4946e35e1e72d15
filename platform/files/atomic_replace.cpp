// ReplaceFileContents: a new version of a user's file becomes visible whole or not at all.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/files/host_path.h"

namespace {

// Creates a temporary file beside target with a name no other writer uses; -1 on failure.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath) {
  static std::atomic<unsigned> counter{0};
  const std::size_t slash = target.find_last_of('/');
  const std::string prefix = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".new-" +
                             std::to_string(::getpid()) + "-";
  for (;;) {
    temporaryPath = prefix + std::to_string(counter++);
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

// Writes the bytes to a fresh file at temporaryPath, with target's permissions when it has any,
// and syncs it. Leaves errno and removes the file on failure.
bool WriteTemporary(int fd, const std::string& target, const std::string& temporaryPath, const void* data,
                    std::size_t size) {
  struct stat old;
  std::size_t written = 0;
  const bool ok = (::stat(target.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                  WriteAll(fd, data, size, written) && ::fsync(fd) == 0;
  const int failure = errno;
  const bool closed = ::close(fd) == 0;
  if (ok && closed) return true;
  ::unlink(temporaryPath.c_str());
  if (!ok) errno = failure;
  return false;
}

bool SyncFolderOf(const std::string& path) {
  const std::string folder = path.substr(0, path.find_last_of('/'));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

BOOL ReplaceFileContents(LPCWSTR fileName, const void* data, std::size_t size) {
  if (!data && size > 0) return FailWith(ERROR_INVALID_PARAMETER);
  const std::optional<std::string> target = HostPathOfEntry(fileName);
  if (!target) return FALSE;
  std::string temporaryPath;
  const int fd = CreateTemporaryBeside(*target, temporaryPath);
  if (fd < 0) return FailWith(ErrorForPath(*target, errno));
  if (!WriteTemporary(fd, *target, temporaryPath, data, size)) return FailWith(ErrorFromErrno(errno));
  if (::rename(temporaryPath.c_str(), target->c_str()) != 0) {
    const DWORD error = ErrorFromErrno(errno);
    ::unlink(temporaryPath.c_str());
    return FailWith(error);
  }
  return SyncFolderOf(*target) ? TRUE : FailWith(ErrorFromErrno(errno));
}
