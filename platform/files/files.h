#pragma once
// The device's file services over the host's file system. Every path is a device path (see
// platform/paths/device_path.h). Failures return the documented failure value and leave the
// reason in GetLastError; nothing throws.

#include <cstddef>
#include <cstdio>

#include "platform/base/kernel_objects.h"
#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

// Access, share and creation modes of CreateFileW.
inline constexpr DWORD GENERIC_READ = 0x80000000u;
inline constexpr DWORD GENERIC_WRITE = 0x40000000u;
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFFu;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

// Error codes of the file services beyond the basic ones.
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;

// Opens a file by device path, or a stream device by its name ("ZEQ1:", see
// platform/devices/stream_devices.h). Sharing is enforced among this process's handles. A folder
// cannot be opened (ERROR_ACCESS_DENIED). Only GENERIC_READ and GENERIC_WRITE are understood;
// the attributes and template are ignored. CREATE_ALWAYS and OPEN_ALWAYS leave
// ERROR_ALREADY_EXISTS when the file was there, else ERROR_SUCCESS.

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, void* securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, void* overlapped);
DWORD GetFileSize(HANDLE file, DWORD* fileSizeHigh);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
BOOL FlushFileBuffers(HANDLE file);
// Cuts or extends the file to end at its file pointer.
BOOL SetEndOfFile(HANDLE file);

BOOL DeleteFileW(LPCWSTR fileName);
// Renames a file or folder; fails with ERROR_ALREADY_EXISTS when the new name is taken.
BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);
BOOL CreateDirectoryW(LPCWSTR pathName, void* securityAttributes);
BOOL RemoveDirectoryW(LPCWSTR pathName);
DWORD GetFileAttributesW(LPCWSTR fileName);

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  WCHAR cFileName[MAX_PATH];
};
// The pattern is a folder followed by "\*", "\*.ext" or an exact name. "." and ".." are never
// returned; entries come in name order.
HANDLE FindFirstFileW(LPCWSTR fileName, WIN32_FIND_DATAW* findData);
BOOL FindNextFileW(HANDLE findFile, WIN32_FIND_DATAW* findData);
BOOL FindClose(HANDLE findFile);

// Memory-mapped files: shared views of a file, read-write or read-only. A mapping of size 0 takes
// the file's size and fails with ERROR_FILE_INVALID on an empty file; a larger read-write mapping
// extends the file, with its new blocks reserved on the disk first: on a full disk the mapping
// fails (ERROR_DISK_FULL) rather than a later write into the view faulting. Mappings are unnamed (a name:
// ERROR_INVALID_PARAMETER). A view starts at a multiple of the page size; 0 bytes maps to the end of the
// mapping. Views outlive the handles.
inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x2;
inline constexpr DWORD FILE_MAP_READ = 0x4;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;
HANDLE CreateFileMappingW(HANDLE file, void* attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);
LPVOID MapViewOfFile(HANDLE fileMapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     std::size_t numberOfBytesToMap);
BOOL FlushViewOfFile(LPCVOID baseAddress, std::size_t numberOfBytesToFlush);
BOOL UnmapViewOfFile(LPCVOID baseAddress);

// A read-write view of the whole of an open file (opened for reading and writing), its size in
// *size; null when the file cannot be sized or mapped, with the reason in GetLastError. The view
// outlives the file handle and is released with UnmapViewOfFile.
LPVOID MapWholeFile(HANDLE file, DWORD* size);

// C stdio on a device path (mode as for fopen, e.g. u"rb", u"ab").
std::FILE* _wfopen(LPCWSTR fileName, LPCWSTR mode);

// Replaces (or creates) a file with exactly these bytes, atomically: a temporary file beside it is
// written and synced, then renamed over the old one, and the folder is synced. On failure
// (FALSE, reason in GetLastError) the file holds either its old or its new bytes, never a mix, and
// no temporary file is left.
BOOL ReplaceFileContents(LPCWSTR fileName, const void* data, std::size_t size);
