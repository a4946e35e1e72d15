// CreateFileW: opening and creating files by device path, and stream devices by name.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/devices/stream_devices.h"
#include "platform/files/file_object.h"
#include "platform/files/files.h"
#include "platform/files/host_path.h"

namespace {

struct OpenedFile {
  int fd;
  // Decides later whether the file needs truncating and whether ERROR_ALREADY_EXISTS is reported.
  bool existed;
};

// Access without GENERIC_WRITE, including 0, opens the host file read-only.
int HostAccessFlags(DWORD access) {
  const bool read = access & GENERIC_READ;
  const bool write = access & GENERIC_WRITE;
  return (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY) | O_CLOEXEC;
}

// Opens or creates hostPath as the disposition says, telling whether the file was there before.
// Truncation is left to the caller, after the share modes have been checked.
std::optional<OpenedFile> OpenHostFile(const std::string& hostPath, int flags, DWORD disposition) {
  const char* path = hostPath.c_str();
  const bool mayCreate =
      disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
  const bool mayOpen = disposition != CREATE_NEW;
  for (;;) {
    if (mayCreate) {
      // O_EXCL makes success proof that this call created the file. OPEN_ALWAYS on an existing
      // file fails here with EEXIST and goes on to the plain open below, which reports it as
      // existing.
      const int fd = ::open(path, flags | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) return OpenedFile{fd, false};
      if (errno != EEXIST || !mayOpen) break;
    }
    const int fd = ::open(path, flags);
    if (fd >= 0) return OpenedFile{fd, true};
    if (errno != ENOENT || !mayCreate) break;
    // Removed between the two attempts: create it after all.
  }
  // EEXIST gets this far only for CREATE_NEW, the one creating disposition that may not open an
  // existing file.
  SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ErrorForPath(hostPath, errno));
  return std::nullopt;
}

bool IsKnownDisposition(DWORD disposition) {
  // Relies on the five dispositions being consecutive numbers.
  return disposition >= CREATE_NEW && disposition <= TRUNCATE_EXISTING;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, void* /*securityAttributes*/,
                   DWORD creationDisposition, DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
  // Device names are handled first, so the access and disposition checks below do not apply to
  // them.
  if (fileName && IsStreamDeviceName(fileName)) return OpenStreamDevice(fileName);
  if ((desiredAccess & ~(GENERIC_READ | GENERIC_WRITE)) || !IsKnownDisposition(creationDisposition) ||
      (creationDisposition == TRUNCATE_EXISTING && !(desiredAccess & GENERIC_WRITE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::optional<std::string> hostPath = HostPathOfEntry(fileName);
  if (!hostPath) return INVALID_HANDLE_VALUE;
  const std::optional<OpenedFile> opened =
      OpenHostFile(*hostPath, HostAccessFlags(desiredAccess), creationDisposition);
  if (!opened) return INVALID_HANDLE_VALUE;

  struct stat info;
  // The open descriptor is examined, not the path, so the answer concerns the very file that was
  // opened.
  if (::fstat(opened->fd, &info) != 0 || S_ISDIR(info.st_mode)) {  // folders are not opened as files
    ::close(opened->fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  std::shared_ptr<FileObject> file = FileObject::Open(opened->fd, desiredAccess, shareMode);
  if (!file) return INVALID_HANDLE_VALUE;

  // A file just created is already empty. An existing one is cut only now, so an open refused
  // above leaves its contents alone.
  const bool truncate =
      opened->existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == TRUNCATE_EXISTING);
  // CREATE_ALWAYS may come with read access only; ftruncate needs a writable descriptor, so the
  // file is then truncated by path.
  if (truncate && (file->CanWrite() ? ::ftruncate(file->fd(), 0) : ::truncate(hostPath->c_str(), 0)) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  const bool reportExisting =
      opened->existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
  HANDLE handle = RegisterKernelObject(std::move(file));
  // Success sets the last error too: with CREATE_ALWAYS or OPEN_ALWAYS a valid handle comes with
  // ERROR_ALREADY_EXISTS if the file was there before. It is set last so that no earlier step's
  // value remains.
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}
