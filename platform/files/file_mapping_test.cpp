/*
 * Checks mappings and views from creation to unmapping, along with the errors for wrong sizes,
 * protections and addresses. The usual path is a file handle, a mapping made from it, and a view
 * made from the mapping; the two handles may be closed while the view stays usable. Writes made
 * through a view are flushed and then read back by another route to show that they reached the
 * file. One case runs on a deliberately small disk, where growing the file has to fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/files/files.h"
#include "platform/testing/device_root_test.h"
#include "platform/testing/small_disk.h"

namespace {

using FileMappingTest = DeviceRootTest;

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Shares reading and writing, so a test can open the same file again while an earlier handle is
// still open.
HANDLE OpenExisting(LPCWSTR name, DWORD access) {
  return CreateFileW(name, access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads the file through a handle of its own, so the result does not depend on the handle or
// position a test used. The string is sized from GetFileSize and then cut to the bytes really
// read.
std::string ReadThroughFreshHandle(LPCWSTR name) {
  HANDLE file = OpenExisting(name, GENERIC_READ);
  std::string contents(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, contents.data(), static_cast<DWORD>(contents.size()), &read, nullptr));
  CloseHandle(file);
  return contents.substr(0, read);
}

TEST_F(FileMappingTest, AFlushedWriteThroughAViewIsSeenByAFreshRead) {
  WriteHostFile("dict.bin", "aaaaaaaa");
  HANDLE file = OpenExisting(u"\\dict.bin", kReadWrite);
  // A maximum size of 0 takes the file's own size, here 8 bytes, and a length of 0 in the next
  // call maps all of it.
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  // The view outlives both handles, as the engines rely on.
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));

  // Overwrites bytes 2 to 4, which turns eight letters "a" into "aaXYZaaa".
  std::memcpy(view + 2, "XYZ", 3);
  // The view is looked up by the nearest start at or below the address, and the start is rounded
  // down to its page, since msync needs an aligned address.
  EXPECT_TRUE(FlushViewOfFile(view + 2, 3));  // an address inside the view flushes its pages
  EXPECT_TRUE(FlushViewOfFile(view, 0));
  EXPECT_EQ(ReadThroughFreshHandle(u"\\dict.bin"), "aaXYZaaa");
  EXPECT_TRUE(UnmapViewOfFile(view));
}

TEST_F(FileMappingTest, ALargerReadWriteMappingExtendsTheFile) {
  WriteHostFile("user.bin", "abc");
  HANDLE file = OpenExisting(u"\\user.bin", kReadWrite);
  // Asks for 65539 bytes from a 3-byte file, so 65536 more are reserved before the mapping exists.
  // The size already shows in GetFileSize, before any view is made.
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 65536 + 3, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(GetFileSize(file, nullptr), 65536u + 3);
  // FILE_MAP_WRITE alone gives a view that can be read too, which the comparison below needs.
  auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  // The fourth byte lies in the added part and reads as zero. The explicit length of 4 keeps that
  // zero in the expected string.
  EXPECT_EQ(std::string(view, 4), std::string("abc\0", 4));
  // Index 65538 is the last byte of the mapping, so it must turn up as the last byte of the file.
  view[65536 + 2] = 'z';
  EXPECT_TRUE(FlushViewOfFile(view, 0));
  EXPECT_TRUE(UnmapViewOfFile(view));
  CloseHandle(mapping);
  CloseHandle(file);
  EXPECT_EQ(ReadHostFile("user.bin").back(), 'z');
}

// On a full disk a file made longer has a hole no blocks back: a write into it through a view would
// fault. The mapping reserves the blocks first, so it is the mapping that fails.
TEST_F(FileMappingTest, GrowingAFileOnAFullDiskFailsInsteadOfFaultingLater) {
  // The filler takes 48 KiB of a 64 KiB disk, and growing to 256 KiB needs 208 KiB more than the
  // file has. The function returns true only when the growth is refused.
  const SmallDiskRun run = RunOnSmallDisk(Host("disk"), 64 * 1024, [] {
    HANDLE file = CreateFileW(u"\\disk\\grow.bin", kReadWrite, kShareAll, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::string filler(48 * 1024, 'x');
    DWORD written = 0;
    if (!WriteFile(file, filler.data(), static_cast<DWORD>(filler.size()), &written, nullptr)) return false;
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 256 * 1024, nullptr);
    if (mapping) {
      auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
      std::memset(view, 'y', 256 * 1024);  // faults when the blocks were never there
      return false;
    }
    // The refused growth must also leave the file at its old length of 48 KiB.
    return GetLastError() == ERROR_DISK_FULL && GetFileSize(file, nullptr) == filler.size();
  });
  // A run that could not mount the disk is skipped, so it counts neither as a pass nor as a
  // failure.
  if (run == SmallDiskRun::kSkipped) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(run, SmallDiskRun::kPassed);
}

TEST_F(FileMappingTest, AnEmptyFileCannotBeMapped) {
  WriteHostFile("empty.bin", "");
  HANDLE file = OpenExisting(u"\\empty.bin", kReadWrite);
  // Without this check a failed open would also give a null mapping, and the test would not be
  // about the empty file.
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
  CloseHandle(file);
}

TEST_F(FileMappingTest, AWholeFileMapsWithItsSizeAndAnEmptyOneDoesNot) {
  WriteHostFile("dict.bin", "abcdef");
  WriteHostFile("empty.bin", "");
  HANDLE file = OpenExisting(u"\\dict.bin", kReadWrite);
  DWORD size = 0;
  // MapWholeFile closes its own mapping handle before it returns, so the caller owns just the view
  // and releases it with UnmapViewOfFile.
  auto* view = static_cast<char*>(MapWholeFile(file, &size));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(std::string(view, size), "abcdef");
  EXPECT_TRUE(UnmapViewOfFile(view));

  HANDLE empty = OpenExisting(u"\\empty.bin", kReadWrite);
  // The size found is 0, which CreateFileMappingW takes as no size given, and it then fails on the
  // empty file.
  EXPECT_EQ(MapWholeFile(empty, &size), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
  CloseHandle(empty);
}

// The file handle's access limits the mapping, and the mapping's protection limits its views. The
// file holds 9 bytes, so both requests for 100 below go past its end.
TEST_F(FileMappingTest, ProtectionFollowsTheHandlesAccess) {
  WriteHostFile("ro.bin", "read only");
  HANDLE file = OpenExisting(u"\\ro.bin", GENERIC_READ);
  EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 100, nullptr), nullptr);  // cannot grow it
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, u"named"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 100), nullptr);  // beyond the mapping
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // An offset of 1 is inside the mapping but is no multiple of the page size.
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 1, 0), nullptr);  // not on a page boundary
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 4);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(view), 4), "read");
  EXPECT_TRUE(UnmapViewOfFile(view));
  CloseHandle(mapping);
  CloseHandle(file);
}

TEST_F(FileMappingTest, AddressesThatAreNoViewAreRefused) {
  // A local variable has a valid address that belongs to no view, so both calls must reject it
  // from the table.
  int notAView = 0;
  EXPECT_FALSE(FlushViewOfFile(&notAView, 4));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(UnmapViewOfFile(&notAView));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(UnmapViewOfFile(nullptr));

  WriteHostFile("f.bin", "contents");
  HANDLE file = OpenExisting(u"\\f.bin", GENERIC_READ);
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  const auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  // Unmapping looks for the exact start address, while flushing takes any address inside the view.
  // The refused call leaves the view in place for the next line.
  EXPECT_FALSE(UnmapViewOfFile(view + 1));  // only the start of a view unmaps it
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_FALSE(UnmapViewOfFile(view));                              // already gone
  EXPECT_EQ(MapViewOfFile(file, FILE_MAP_READ, 0, 0, 0), nullptr);  // a file handle is no mapping
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(mapping);
  CloseHandle(file);
}

}  // namespace
