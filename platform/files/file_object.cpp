#include "platform/files/file_object.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/files/files.h"

namespace {

struct Claim {
  DWORD access;
  DWORD shareMode;
  bool operator==(const Claim&) const = default;
};

// Each open handle's claim, by file. Sharing is enforced among this process's handles; another
// process's handles are not seen.
struct ShareTable {
  std::mutex mutex;
  std::map<FileObject::Identity, std::vector<Claim>> claims;
};

ShareTable& Shares() {
  static ShareTable* table = new ShareTable;  // outlives handles closed by other statics at exit
  return *table;
}

// One handle's access is allowed by the other's share mode, in both directions. A handle opened
// without read or write access (to query it) takes part in no sharing at all.
bool Compatible(const Claim& a, const Claim& b) {
  if (!a.access || !b.access) return true;
  auto allows = [](const Claim& holder, const Claim& opener) {
    return (!(opener.access & GENERIC_READ) || (holder.shareMode & FILE_SHARE_READ)) &&
           (!(opener.access & GENERIC_WRITE) || (holder.shareMode & FILE_SHARE_WRITE));
  };
  return allows(a, b) && allows(b, a);
}

}  // namespace

std::shared_ptr<FileObject> FileObject::Open(int fd, DWORD access, DWORD shareMode) {
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    SetLastError(ErrorFromErrno(errno));
    ::close(fd);
    return nullptr;
  }
  const Identity identity{info.st_dev, info.st_ino};
  const Claim claim{access, shareMode};
  ShareTable& table = Shares();
  std::lock_guard lock(table.mutex);
  std::vector<Claim>& claims = table.claims[identity];
  if (!std::all_of(claims.begin(), claims.end(),
                   [&](const Claim& other) { return Compatible(other, claim); })) {
    SetLastError(ERROR_SHARING_VIOLATION);
    ::close(fd);
    return nullptr;
  }
  claims.push_back(claim);
  return std::shared_ptr<FileObject>(new FileObject(fd, identity, access, shareMode));
}

FileObject::FileObject(int fd, Identity identity, DWORD access, DWORD shareMode)
    : fd_(fd), identity_(identity), access_(access), shareMode_(shareMode) {}

FileObject::~FileObject() {
  {
    ShareTable& table = Shares();
    std::lock_guard lock(table.mutex);
    auto found = table.claims.find(identity_);
    std::vector<Claim>& claims = found->second;
    claims.erase(std::find(claims.begin(), claims.end(), Claim{access_, shareMode_}));
    if (claims.empty()) table.claims.erase(found);
  }
  ::close(fd_);
}

bool FileObject::CanRead() const { return access_ & GENERIC_READ; }
bool FileObject::CanWrite() const { return access_ & GENERIC_WRITE; }
