/*
 * Keeps one error code per thread and translates host errno values into device codes. The
 * translation only returns its result; the caller must store it with SetLastError.
 */
#include "platform/base/last_error.h"

#include <cerrno>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

DWORD ErrorFromErrno(int hostErrno) {
  switch (hostErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return ERROR_BAD_PATHNAME;
    case EAGAIN:
    case EBUSY: return ERROR_SHARING_VIOLATION;
    case ENOSPC:
    case EFBIG: return ERROR_DISK_FULL;
    case EIO: return ERROR_WRITE_FAULT;
    // An errno not listed above becomes indistinguishable from EINVAL, so add a case when callers
    // must tell it apart.
    default: return ERROR_INVALID_PARAMETER;
  }
}
