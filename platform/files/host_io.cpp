/*
 * Moves whole buffers through host descriptors, where a single read or write may transfer less
 * than was asked, and translates host metadata into device attributes. ReadAll and WriteAll share
 * one loop and differ in how they judge a short total: for a read it is the end of the file, for a
 * write a failure.
 */
#include "platform/files/host_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/files.h"

namespace {

// Repeats step(offset, remaining) until count bytes have moved or the step moves none.
template <typename Step>
bool TransferAll(std::size_t count, std::size_t& done, Step step) {
  done = 0;
  while (done < count) {
    const ssize_t moved = step(done, count - done);
    if (moved < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (moved == 0) break;
    done += static_cast<std::size_t>(moved);
  }
  return true;
}

}  // namespace

bool ReadAll(int fd, void* buffer, std::size_t count, std::size_t& done) {
  auto* bytes = static_cast<char*>(buffer);
  // After a partial step the next continues where it stopped: if 4 of 10 bytes arrived, it asks
  // for 6 at bytes + 4.
  return TransferAll(count, done, [&](std::size_t offset, std::size_t remaining) {
    return ::read(fd, bytes + offset, remaining);
  });
}

bool WriteAll(int fd, const void* buffer, std::size_t count, std::size_t& done) {
  const auto* bytes = static_cast<const char*>(buffer);
  if (!TransferAll(count, done, [&](std::size_t offset, std::size_t remaining) {
        return ::write(fd, bytes + offset, remaining);
      }))
    return false;
  if (done < count) errno = ENOSPC;  // a write that moves nothing has run out of room
  return done == count;
}

DWORD AttributesOf(const struct stat& info) {
  return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}
