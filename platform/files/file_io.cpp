// Reading, writing, sizing, seeking and flushing an open file handle.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/files/file_object.h"
#include "platform/files/files.h"
#include "platform/files/host_io.h"
#include "platform/files/host_path.h"

namespace {

// The low 32 bits of a 64-bit result, the high ones in *high when given. A result whose low part
// equals the failure value clears the last error, so that callers can tell it from a failure.
DWORD SplitResult(std::uint64_t value, LONG* high, DWORD failureValue) {
  const auto low = static_cast<DWORD>(value);
  // The value 0x100000005 comes back as low 5 with 1 in *high.
  if (high) *high = static_cast<LONG>(value >> 32);
  // A value such as 0x1FFFFFFFF has a low part that reads as failure, so the error is cleared. For
  // any other value the last error stays as it was.
  if (low == failureValue) SetLastError(ERROR_SUCCESS);
  return low;
}

}  // namespace

// The count is zeroed before the handle is looked up, so a refused call still reports 0 bytes. A
// null buffer is accepted only for a zero-length read.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* overlapped) {
  if (bytesRead) *bytesRead = 0;
  const auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && bytesToRead > 0)) return FailWith(ERROR_INVALID_PARAMETER);
  if (!object->CanRead()) return FailWith(ERROR_ACCESS_DENIED);
  std::size_t done = 0;
  const bool ok = ReadAll(object->fd(), buffer, bytesToRead, done);
  // The count is stored before the result is looked at, so bytes moved ahead of a failure are
  // still reported. Nothing between ReadAll and ErrorFromErrno may change errno.
  if (bytesRead) *bytesRead = static_cast<DWORD>(done);
  return ok ? TRUE : FailWith(ErrorFromErrno(errno));
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, void* overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  const auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && bytesToWrite > 0)) return FailWith(ERROR_INVALID_PARAMETER);
  if (!object->CanWrite()) return FailWith(ERROR_ACCESS_DENIED);
  std::size_t done = 0;
  const bool ok = WriteAll(object->fd(), buffer, bytesToWrite, done);
  if (bytesWritten) *bytesWritten = static_cast<DWORD>(done);
  return ok ? TRUE : FailWith(ErrorFromErrno(errno));
}

// Takes the size from fstat, which leaves the file position alone. INVALID_FILE_SIZE may be a real
// low part, so the caller tells the two apart by the last error.
DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh) {
  const auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return INVALID_FILE_SIZE;
  struct stat info;
  if (::fstat(object->fd(), &info) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_SIZE;
  }
  LONG high = 0;
  const DWORD low = SplitResult(static_cast<std::uint64_t>(info.st_size), &high, INVALID_FILE_SIZE);
  if (fileSizeHigh) *fileSizeHigh = static_cast<DWORD>(high);
  return low;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
  const auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return INVALID_SET_FILE_POINTER;
  // Indexed by moveMethod, so the order must match FILE_BEGIN, FILE_CURRENT and FILE_END, which
  // are 0, 1 and 2.
  constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (moveMethod > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the distance is a signed 32-bit value; with one, the two form 64 bits.
  const std::int64_t offset =
      distanceHigh ? static_cast<std::int64_t>((std::uint64_t(static_cast<DWORD>(*distanceHigh)) << 32) |
                                               static_cast<DWORD>(distance))
                   : distance;
  // A distance of -5 without a high part moves back 5 bytes. With a high part of 0 the same bits
  // mean 4294967291 bytes forward, and a high part of -1 makes it -5 again.
  const off_t position = ::lseek(object->fd(), offset, kWhence[moveMethod]);
  if (position < 0) {
    // The origin was checked above, so EINVAL here means a position before the start of the file.
    SetLastError(errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrorFromErrno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  return SplitResult(static_cast<std::uint64_t>(position), distanceHigh, INVALID_SET_FILE_POINTER);
}

BOOL FlushFileBuffers(HANDLE file) {
  const auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return FALSE;
  return ::fsync(object->fd()) == 0 ? TRUE : FailWith(ErrorFromErrno(errno));
}

BOOL SetEndOfFile(HANDLE file) {
  const auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return FALSE;
  if (!object->CanWrite()) return FailWith(ERROR_ACCESS_DENIED);
  // Seeking by 0 from the current position only reads it. The file then ends there: position 6 in
  // an 11-byte file keeps the first 6 bytes.
  const off_t position = ::lseek(object->fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(object->fd(), position) != 0) return FailWith(ErrorFromErrno(errno));
  return TRUE;
}
