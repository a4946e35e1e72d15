#pragma once
// Whole transfers on host descriptors and the device's view of host file metadata.

#include <sys/stat.h>

#include <cstddef>

#include "platform/base/win_types.h"

// Reads until count bytes or the end of the file; writes all count bytes. Both retry after
// signals, leave the bytes moved in done and return false (errno set) on a host error.
bool ReadAll(int fd, void* buffer, std::size_t count, std::size_t& done);
bool WriteAll(int fd, const void* buffer, std::size_t count, std::size_t& done);

// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL, as the device reports its entries.
DWORD AttributesOf(const struct stat& info);
