// Memory-mapped files over mmap: a mapping handle fixes the size and protection; views are shared
// mappings of the host file, tracked by address so that they can be flushed and unmapped.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/files/file_object.h"
#include "platform/files/files.h"
#include "platform/files/host_path.h"

namespace {

class FileMapping : public KernelObject {
 public:
  FileMapping(std::shared_ptr<FileObject> file, std::uint64_t size, bool writable)
      : file_(std::move(file)), size_(size), writable_(writable) {}
  int fd() const { return file_->fd(); }
  std::uint64_t size() const { return size_; }
  bool writable() const { return writable_; }

 private:
  std::shared_ptr<FileObject> file_;  // the file stays open while its mapping does
  std::uint64_t size_;
  bool writable_;
};

// Start address -> length of every view.
struct ViewTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::size_t> views;
};

ViewTable& Views() {
  static ViewTable* table = new ViewTable;  // views may be unmapped by other statics at exit
  return *table;
}

std::uintptr_t Address(LPCVOID pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

std::uint64_t PageSize() { return static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)); }

std::uint64_t Combine(DWORD high, DWORD low) { return (std::uint64_t(high) << 32) | low; }

}  // namespace

HANDLE CreateFileMappingW(HANDLE file, void* /*attributes*/, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name) {
  auto object = LookupKernelObjectAs<FileObject>(file);
  if (!object) return nullptr;
  if (name || (protect != PAGE_READONLY && protect != PAGE_READWRITE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool writable = protect == PAGE_READWRITE;
  if (!object->CanRead() || (writable && !object->CanWrite())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  struct stat info;
  if (::fstat(object->fd(), &info) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  const auto fileSize = static_cast<std::uint64_t>(info.st_size);
  const std::uint64_t requested = Combine(maximumSizeHigh, maximumSizeLow);
  const std::uint64_t size = requested ? requested : fileSize;
  if (size == 0) {  // nothing to map: an empty file with no size given
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  if (size > fileSize) {
    if (!writable) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    // A file only made longer has a hole the disk holds no blocks for: writing into it through a
    // view on a full disk faults. Reserving the blocks turns that into this mapping's failure.
    const int failure =
        ::posix_fallocate(object->fd(), static_cast<off_t>(fileSize), static_cast<off_t>(size - fileSize));
    if (failure != 0) {
      SetLastError(ErrorFromErrno(failure));
      return nullptr;
    }
  }
  return RegisterKernelObject(std::make_shared<FileMapping>(std::move(object), size, writable));
}

LPVOID MapViewOfFile(HANDLE fileMapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     std::size_t numberOfBytesToMap) {
  const auto mapping = LookupKernelObjectAs<FileMapping>(fileMapping);
  if (!mapping) return nullptr;
  const bool write = desiredAccess & FILE_MAP_WRITE;
  if (write && !mapping->writable()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::uint64_t offset = Combine(fileOffsetHigh, fileOffsetLow);
  if (offset % PageSize() != 0 || offset >= mapping->size() ||
      numberOfBytesToMap > mapping->size() - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::size_t length = numberOfBytesToMap ? numberOfBytesToMap : mapping->size() - offset;
  void* view = ::mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, mapping->fd(),
                      static_cast<off_t>(offset));
  if (view == MAP_FAILED) {
    SetLastError(ErrorFromErrno(errno));
    return nullptr;
  }
  ViewTable& table = Views();
  std::lock_guard lock(table.mutex);
  table.views.emplace(Address(view), length);
  return view;
}

BOOL FlushViewOfFile(LPCVOID baseAddress, std::size_t numberOfBytesToFlush) {
  const std::uintptr_t address = Address(baseAddress);
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  {
    ViewTable& table = Views();
    std::lock_guard lock(table.mutex);
    auto after = table.views.upper_bound(address);
    if (after == table.views.begin()) return FailWith(ERROR_INVALID_PARAMETER);
    const auto& [viewStart, viewLength] = *std::prev(after);
    if (address >= viewStart + viewLength) return FailWith(ERROR_INVALID_PARAMETER);
    // Any address inside a view may be given; the flush covers whole pages from there.
    start = address - address % PageSize();
    const std::uintptr_t viewEnd = viewStart + viewLength;
    end = numberOfBytesToFlush && numberOfBytesToFlush < viewEnd - address ? address + numberOfBytesToFlush
                                                                           : viewEnd;
  }
  return ::msync(reinterpret_cast<void*>(start), end - start, MS_SYNC) == 0 ? TRUE
                                                                            : FailWith(ErrorFromErrno(errno));
}

BOOL UnmapViewOfFile(LPCVOID baseAddress) {
  std::size_t length = 0;
  {
    ViewTable& table = Views();
    std::lock_guard lock(table.mutex);
    auto found = table.views.find(Address(baseAddress));
    if (found == table.views.end()) return FailWith(ERROR_INVALID_PARAMETER);
    length = found->second;
    table.views.erase(found);
  }
  return ::munmap(const_cast<void*>(baseAddress), length) == 0 ? TRUE : FailWith(ErrorFromErrno(errno));
}

LPVOID MapWholeFile(HANDLE file, DWORD* size) {
  *size = GetFileSize(file, nullptr);
  if (*size == INVALID_FILE_SIZE) return nullptr;
  const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, *size, nullptr);
  if (!mapping) return nullptr;
  void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, *size);
  const DWORD mapError = GetLastError();
  CloseHandle(mapping);
  SetLastError(mapError);
  return view;
}
