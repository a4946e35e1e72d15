#pragma once
// An open file behind a file handle: the host descriptor, the access it was opened with, and its
// claim in this process's table of share modes.

#include <sys/types.h>

#include <memory>

#include "platform/base/kernel_objects.h"
#include "platform/base/win_types.h"

class FileObject : public KernelObject {
 public:
  // Takes fd. Null (fd closed, ERROR_SHARING_VIOLATION) when another open handle of the same file
  // denies this access, or this share mode denies the access of one.
  static std::shared_ptr<FileObject> Open(int fd, DWORD access, DWORD shareMode);
  ~FileObject() override;
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  int fd() const { return fd_; }
  bool CanRead() const;
  bool CanWrite() const;

  struct Identity {
    dev_t device;
    ino_t inode;
    auto operator<=>(const Identity&) const = default;
  };

 private:
  FileObject(int fd, Identity identity, DWORD access, DWORD shareMode);

  int fd_;
  Identity identity_;
  DWORD access_;
  DWORD shareMode_;
};
