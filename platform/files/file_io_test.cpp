/*
 * Drives the file calls against a device root on the host, where device names such as \f.txt
 * resolve. Most checks pair a call's result with GetLastError read straight after it, since a
 * later call may replace the error. Host-side helpers prepare files and read them back, so
 * contents are checked without going through the calls under test. The cases cover creation
 * dispositions, seeking, access and share modes, names that leave the root, dead or wrong handles,
 * and stdio opens.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/testing/device_root_test.h"
#include "platform/text/utf16.h"

namespace {

class FileIoTest : public DeviceRootTest {
 protected:
  // Keeps a missing file apart from an empty one: nullopt for the first, "" for the second.
  std::optional<std::string> ReadHostFileIfAny(const std::string& relative) const {
    if (!std::filesystem::exists(Host(relative))) return std::nullopt;
    return ReadHostFile(relative);
  }
};

HANDLE Open(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) {
  return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// One row of the disposition table: the state before the open, and the error and file contents
// expected after it.
struct DispositionCase {
  DWORD disposition;
  bool fileExists;
  DWORD expectedError;                       // GetLastError after the call, success or not
  std::optional<std::string> contentsAfter;  // nullopt: the call fails and no file is there
};

TEST_F(FileIoTest, CreationDispositionsOpenCreateAndTruncateAsTheDeviceDoes) {
  const DispositionCase cases[] = {
      {CREATE_NEW, true, ERROR_FILE_EXISTS, "old"},
      {CREATE_NEW, false, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {CREATE_ALWAYS, false, ERROR_SUCCESS, ""},
      {OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
      {OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, std::nullopt},
      {OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
      {OPEN_ALWAYS, false, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, std::nullopt},
  };
  for (const DispositionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition
                                    << (c.fileExists ? ", file there" : ""));
    // Each row starts from a known state, since the row before it may have left a file behind.
    std::filesystem::remove(Host("f.bin"));
    if (c.fileExists) WriteHostFile("f.bin", "old");
    // A marker that no row expects. A successful open must therefore set ERROR_SUCCESS itself, as
    // leaving the old error in place would fail the check.
    SetLastError(0xDEAD);
    HANDLE file = Open(u"\\f.bin", kReadWrite, 0, c.disposition);
    EXPECT_EQ(GetLastError(), c.expectedError);
    // ERROR_ALREADY_EXISTS accompanies a valid handle: CREATE_ALWAYS and OPEN_ALWAYS use it to say
    // the file was there before. ERROR_FILE_EXISTS from CREATE_NEW is a real failure.
    const bool opens = c.expectedError == ERROR_SUCCESS || c.expectedError == ERROR_ALREADY_EXISTS;
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, opens);
    if (file != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(file));
    }
    EXPECT_EQ(ReadHostFileIfAny("f.bin"), c.contentsAfter);
  }
}

TEST_F(FileIoTest, ReadWriteSeekAndSize) {
  HANDLE file = Open(u"\\data.bin", kReadWrite, 0, CREATE_NEW);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD moved = 0;
  ASSERT_TRUE(WriteFile(file, "hello world", 11, &moved, nullptr));
  EXPECT_EQ(moved, 11u);
  // Starts nonzero so that the check below proves GetFileSize wrote the high part.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 11u);
  EXPECT_EQ(high, 0u);

  // 11 - 5 = 6, just past "hello ". The read that follows asks for 16 bytes and gets the 5 that
  // are left.
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &moved, nullptr));
  EXPECT_EQ(std::string(buffer, moved), "world");
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &moved, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(moved, 0u);

  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_CURRENT), 2u);
  // From position 2 this would land at -1, before the start of the file.
  EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  LONG distanceHigh = 1;  // 4 GiB + 0: a sparse position beyond 32 bits
  // The high part goes in as 1 and comes back as 1, while the returned low part is 0. Seeking past
  // the end does not lengthen the file by itself.
  EXPECT_EQ(SetFilePointer(file, 0, &distanceHigh, FILE_BEGIN), 0u);
  EXPECT_EQ(distanceHigh, 1);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileIoTest, AccessModesLimitWhatAHandleMayDo) {
  WriteHostFile("f.txt", "abc");
  // Both handles share reading and writing, so they can be open together and the refusals below
  // come from access alone.
  HANDLE reader = Open(u"\\f.txt", GENERIC_READ, kShareAll, OPEN_EXISTING);
  HANDLE writer = Open(u"\\f.txt", GENERIC_WRITE, kShareAll, OPEN_EXISTING);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buffer[4];
  // Nonzero, so that the refused write can be seen to reset the count.
  DWORD moved = 99;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &moved, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(moved, 0u);
  EXPECT_FALSE(ReadFile(writer, buffer, 1, &moved, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Truncating needs write access. The final check of "abc" shows that neither this open nor the
  // refused write touched the file.
  EXPECT_EQ(Open(u"\\f.txt", GENERIC_READ, kShareAll, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(reader);
  CloseHandle(writer);
  EXPECT_EQ(ReadHostFile("f.txt"), "abc");
}

TEST_F(FileIoTest, ShareModesAreEnforcedBetweenHandles) {
  WriteHostFile("f.txt", "keep");
  struct Case {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  };
  // Sharing is checked both ways. In the third row the first handle allows everything, yet the
  // second is refused because it shares only reading while the first can write.
  const Case cases[] = {
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, kShareAll, false},  // the first denies writers
      {kReadWrite, kShareAll, GENERIC_READ, FILE_SHARE_READ, false},  // the second denies the first's writing
      {kReadWrite, kShareAll, kReadWrite, kShareAll, true},
      {kReadWrite, 0, GENERIC_READ, kShareAll, false},
      {kReadWrite, 0, 0, 0, true},  // no access at all conflicts with nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess
                                    << "/" << c.secondShare);
    // The first handle stays open during the second open, as its claim is what the second is
    // tested against. Both are closed before the next row, or a leftover claim would decide that
    // row.
    HANDLE first = Open(u"\\f.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    HANDLE second = Open(u"\\f.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    } else {
      CloseHandle(second);
    }
    CloseHandle(first);
  }
  // A refused CREATE_ALWAYS must not have truncated the file it was refused.
  HANDLE holder = Open(u"\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
  // The holder shares reading only, so a writer is refused. The contents are compared afterwards
  // because CREATE_ALWAYS would otherwise have emptied the file.
  EXPECT_EQ(Open(u"\\f.txt", GENERIC_WRITE, kShareAll, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(holder);
  EXPECT_EQ(ReadHostFile("f.txt"), "keep");
  // Once every handle is closed the file opens exclusively again.
  HANDLE exclusive = Open(u"\\f.txt", kReadWrite, 0, OPEN_EXISTING);
  // A share mode of 0 conflicts with any handle that has read or write access, so this open
  // succeeds only if the refused opens above left no claim behind either.
  EXPECT_NE(exclusive, INVALID_HANDLE_VALUE);
  CloseHandle(exclusive);
}

TEST_F(FileIoTest, BadNamesFailWithClearErrors) {
  std::filesystem::create_directories(Host("folder"));
  struct Case {
    LPCWSTR name;
    DWORD error;
  };
  // A missing file and a missing folder on the way to it give different errors. Climbing above the
  // root is refused even when the path first enters a real folder, and a folder cannot be opened
  // as a file.
  const Case cases[] = {
      {u"\\missing.txt", ERROR_FILE_NOT_FOUND},    {u"\\no folder\\missing.txt", ERROR_PATH_NOT_FOUND},
      {u"\\..\\outside.txt", ERROR_ACCESS_DENIED}, {u"\\folder\\..\\..\\etc\\passwd", ERROR_ACCESS_DENIED},
      {u"\\folder", ERROR_ACCESS_DENIED},          {u"\\", ERROR_ACCESS_DENIED},
      {nullptr, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? Utf16ToUtf8(c.name) : "null");
    EXPECT_EQ(Open(c.name, GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // CREATE_ALWAYS would leave a file behind if the name got out of the root, so the host folder
  // above the root is checked as well as the error.
  EXPECT_EQ(Open(u"\\..\\created.txt", kReadWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "created.txt"));
}

TEST_F(FileIoTest, BadHandlesAreRefusedByEveryCall) {
  WriteHostFile("f.txt", "abc");
  HANDLE closed = Open(u"\\f.txt", GENERIC_READ, 0, OPEN_EXISTING);
  CloseHandle(closed);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(u"\\*", &found);  // a live handle of the wrong kind
  // Four kinds of bad handle: null, the invalid value, one already closed, and a live search
  // handle, which the lookup by type must reject.
  for (HANDLE bad : {HANDLE(nullptr), INVALID_HANDLE_VALUE, closed, search}) {
    char buffer[4];
    // Reset on each pass, so the later check for 0 shows that ReadFile clears the count before it
    // looks up the handle.
    DWORD moved = 5;
    EXPECT_FALSE(ReadFile(bad, buffer, 1, &moved, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(moved, 0u);
    EXPECT_FALSE(WriteFile(bad, "x", 1, &moved, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetFilePointer(bad, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FlushFileBuffers(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // Windows takes INVALID_HANDLE_VALUE here as a request for memory without a file; this
    // implementation refuses it like the other bad handles.
    EXPECT_EQ(CreateFileMappingW(bad, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  // Closed only after the loop, since the search handle has to be live while it is tried.
  FindClose(search);
}

TEST_F(FileIoTest, StdioOpensDevicePaths) {
  std::FILE* out = _wfopen(u"\\Notes.txt", u"wb");
  ASSERT_NE(out, nullptr);
  std::fputs("line", out);
  std::fclose(out);
  std::FILE* in = _wfopen(u"/NOTES.TXT", u"rb");  // either separator, any case
  ASSERT_NE(in, nullptr);
  // Zero-filled and longer than the 4 bytes read, so the text is terminated when it becomes a
  // string.
  char buffer[8] = {};
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, in), 4u);
  std::fclose(in);
  EXPECT_EQ(std::string(buffer), "line");

  // These opens report through the last error as CreateFileW does, and the root limits them in the
  // same way.
  EXPECT_EQ(_wfopen(u"\\missing.txt", u"rb"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(_wfopen(u"\\..\\escape.txt", u"wb"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
