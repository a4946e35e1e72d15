// Entries of the device's file tree: deleting, renaming, folders and attributes.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/files/host_path.h"

namespace {

// errno must still be the one left by the host call, so callers pass that call directly as the
// argument.
BOOL SucceedsOrFails(int hostResult, const std::string& hostPath) {
  return hostResult == 0 ? TRUE : FailWith(ErrorForPath(hostPath, errno));
}

// rename() that refuses to replace an existing entry, as the device's rename does.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  // The kernel checks the target and renames in one step, so no other process can create the
  // target in between.
  const int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (result == 0 || errno != EINVAL) return result;
  // File systems without RENAME_NOREPLACE: check first (racy, but only there).
  struct stat info;
  // lstat does not follow links, so a symbolic link whose target is gone still counts as an
  // existing entry.
  if (::lstat(to.c_str(), &info) == 0) {
    // Set by hand so that MoveFileW sees the same error on both routes.
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

}  // namespace

// unlink does not remove folders; those go through RemoveDirectoryW.
BOOL DeleteFileW(LPCWSTR fileName) {
  const std::optional<std::string> hostPath = HostPathOfEntry(fileName);
  if (!hostPath) return FALSE;
  return SucceedsOrFails(::unlink(hostPath->c_str()), *hostPath);
}

BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName) {
  const std::optional<std::string> from = HostPathOfEntry(existingFileName);
  if (!from) return FALSE;
  const std::optional<std::string> to = HostPathOfEntry(newFileName);
  if (!to) return FALSE;
  if (RenameWithoutReplacing(*from, *to) == 0) return TRUE;
  if (errno == EEXIST || errno == ENOTEMPTY) return FailWith(ERROR_ALREADY_EXISTS);
  // A missing source is reported for the source; a missing target folder for the target.
  const int hostErrno = errno;
  struct stat info;
  // If the source is still there, the trouble lies with the target, so its path is used to choose
  // the error.
  return FailWith(ErrorForPath(::lstat(from->c_str(), &info) == 0 ? *to : *from, hostErrno));
}

BOOL CreateDirectoryW(LPCWSTR pathName, void* /*securityAttributes*/) {
  const std::optional<std::string> hostPath = HostPathOfEntry(pathName);
  if (!hostPath) return FALSE;
  if (::mkdir(hostPath->c_str(), 0777) == 0) return TRUE;
  // mkdir does not need the last name to exist, so ENOENT means that a folder on the way to it is
  // missing.
  return FailWith(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                  : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                    : ErrorFromErrno(errno));
}

BOOL RemoveDirectoryW(LPCWSTR pathName) {
  const std::optional<std::string> hostPath = HostPathOfEntry(pathName);
  if (!hostPath) return FALSE;
  if (::rmdir(hostPath->c_str()) == 0) return TRUE;
  // POSIX lets rmdir report a folder that is not empty with either of these two values.
  return FailWith(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY
                                                        : ErrorForPath(*hostPath, errno));
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
  const std::optional<std::string> hostPath = HostPathOf(fileName);
  if (!hostPath) return INVALID_FILE_ATTRIBUTES;
  struct stat info;
  // stat follows links, so the attributes are those of the file a link leads to. Failure is told
  // by INVALID_FILE_ATTRIBUTES, with the reason in the last error.
  if (::stat(hostPath->c_str(), &info) != 0) {
    SetLastError(ErrorForPath(*hostPath, errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(info);
}
