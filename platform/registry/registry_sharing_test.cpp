// The registry file shared with other processes: they see each other's writes, write at the same
// time, crash, or hold the file locked.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/registry_bytes.h"
#include "platform/testing/small_disk.h"
#include "platform/testing/temp_device_root.h"
#include "platform/text/utf16.h"

namespace {

// Runs registry calls in this process and in forked children that share one registry.db under the
// fixture's temporary device root. A handle opened before a fork still works in the child, since
// it stands for a database path and key id, and the child opens its own connection at its first
// registry call. Pipes carry DWORDs that put the steps of two processes in order or report how far
// a child got. Children report through a bool that becomes their exit status, which ExitedCleanly
// turns back into a result the parent can assert on.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(ends.data()), 0); }
  ~Pipe() {
    for (int end : ends)
      if (end >= 0) ::close(end);
  }
  // Leaves -1 behind so the destructor skips this end; closing the number twice could hit a
  // descriptor opened since.
  void CloseReading() { ::close(std::exchange(ends[0], -1)); }
  void CloseWriting() { ::close(std::exchange(ends[1], -1)); }
  bool Send(DWORD number) const { return ::write(ends[1], &number, sizeof number) == sizeof number; }
  // Blocks until a number arrives. False at end of file, which comes only once every process has
  // closed its copy of the writing end; number then keeps its old value.
  bool Receive(DWORD* number) const { return ::read(ends[0], number, sizeof *number) == sizeof *number; }
  std::array<int, 2> ends{-1, -1};
};

// Runs body in a child process, which ends with body's result and no clean-up of this one.
pid_t RunInChild(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body() ? 0 : 1);
  return child;
}

bool ExitedCleanly(pid_t child) {
  int status = 0;
  // A child killed by a signal fails WIFEXITED, so a crash counts as a failure just as a false
  // body does. The wait also reaps the child, so call this once per child.
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Null on any failure, so a test that needs the exact error code must call the registry itself.
// The caller closes the handle.
HKEY CreateKey(const char16_t* path) {
  HKEY key = nullptr;
  return RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, 0, nullptr, &key, nullptr) == ERROR_SUCCESS
             ? key
             : nullptr;
}

bool SetNumber(HKEY key, const std::u16string& name, DWORD number) {
  const std::vector<BYTE> bytes = RegistryBytesOfDword(number);
  return RegSetValueExW(key, name.c_str(), 0, REG_BINARY, bytes.data(), 4) == ERROR_SUCCESS;
}

std::optional<DWORD> GetNumber(HKEY key, const std::u16string& name) {
  BYTE bytes[4];
  DWORD size = 4;
  // A missing value and one of another size both give nullopt: 5 bytes fail with ERROR_MORE_DATA,
  // 2 bytes succeed but leave size at 2.
  if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, bytes, &size) != ERROR_SUCCESS || size != 4)
    return std::nullopt;
  return RegistryDwordOfBytes(bytes);
}

std::u16string Numbered(const char16_t* prefix, DWORD number) { return prefix + WideFromInt(number); }

class RegistrySharingTest : public ::testing::Test {
 protected:
  TempDeviceRoot root_;
};

TEST_F(RegistrySharingTest, TwoProcessesSeeEachOthersWritesAtTheirNextRead) {
  const HKEY key = CreateKey(u"Shared");  // this process's connection exists before the fork
  ASSERT_NE(key, nullptr);
  Pipe toChild;
  Pipe toParent;
  const pid_t child = RunInChild([&] {
    DWORD turn = 0;
    // Waiting first ensures that the 11 was committed after the fork, so it can't come from state
    // the child inherited.
    if (!toChild.Receive(&turn) || GetNumber(key, u"fromParent") != 11u) return false;
    return SetNumber(key, u"fromChild", 22) && toParent.Send(1);
  });
  ASSERT_TRUE(SetNumber(key, u"fromParent", 11));
  ASSERT_TRUE(toChild.Send(1));
  DWORD turn = 0;
  ASSERT_TRUE(toParent.Receive(&turn));
  // Read before the child is reaped, so the write must show once its call has returned, not only
  // after its process ends.
  EXPECT_EQ(GetNumber(key, u"fromChild"), 22u);
  EXPECT_TRUE(ExitedCleanly(child));
  RegCloseKey(key);
}

TEST_F(RegistrySharingTest, ProcessesWritingAtOnceLoseNothing) {
  constexpr DWORD kWrites = 100;
  auto writer = [](const char16_t* prefix) {
    return [prefix] {
      // The parent makes no registry call before forking, so the children may also race to set up
      // the database, besides creating these three nested keys.
      const HKEY key = CreateKey(u"Busy\\Same\\Deep");
      if (!key) return false;
      for (DWORD i = 0; i < kWrites; ++i)
        if (!SetNumber(key, Numbered(prefix, i), i)) return false;
      return RegCloseKey(key) == ERROR_SUCCESS;
    };
  };
  const pid_t first = RunInChild(writer(u"a"));
  const pid_t second = RunInChild(writer(u"b"));
  EXPECT_TRUE(ExitedCleanly(first));
  EXPECT_TRUE(ExitedCleanly(second));

  const HKEY busy = CreateKey(u"Busy");
  char16_t name[8];
  DWORD length = 8;
  // Index 1 asks for a second subkey of Busy; only Same, at index 0, may exist.
  EXPECT_EQ(RegEnumKeyExW(busy, 1, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS)
      << "both created the same key";
  const HKEY deep = CreateKey(u"Busy\\Same\\Deep");
  for (DWORD i = 0; i < kWrites; ++i) {
    EXPECT_EQ(GetNumber(deep, Numbered(u"a", i)), i);
    EXPECT_EQ(GetNumber(deep, Numbered(u"b", i)), i);
  }
  RegCloseKey(deep);
  RegCloseKey(busy);
}

TEST_F(RegistrySharingTest, AKilledWriterLosesNothingItCommitted) {
  Pipe acknowledged;
  const pid_t child = RunInChild([&] {
    acknowledged.CloseReading();
    const HKEY key = CreateKey(u"Crash");
    // With a key, the loop ends only on a failure or the kill, so any return from this body is
    // false.
    for (DWORD i = 0; key; ++i)
      if (!SetNumber(key, Numbered(u"v", i), i) || !acknowledged.Send(i)) return false;
    return false;
  });
  // While the parent held its own writing end, the draining loop below would never see end of
  // file.
  acknowledged.CloseWriting();
  DWORD last = 0;
  // Numbers start at 0, so last is 149 here.
  for (int seen = 0; seen < 150; ++seen) ASSERT_TRUE(acknowledged.Receive(&last));
  ::kill(child, SIGKILL);
  // Collects what the child acknowledged between the 150th number and its death. Each number is
  // sent after its write returned, so every value up to the final last must be found.
  while (acknowledged.Receive(&last)) {
  }
  ::waitpid(child, nullptr, 0);

  const HKEY key = CreateKey(u"Crash");
  for (DWORD i = 0; i <= last; ++i) ASSERT_EQ(GetNumber(key, Numbered(u"v", i)), i);
  EXPECT_TRUE(SetNumber(key, u"after", 1)) << "the database is usable after the crash";
  EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Another program holding the write lock longer than a call waits: writes say the registry is
// busy, reads go on.
TEST_F(RegistrySharingTest, ALockedDatabaseGivesBusyToWritesOnly) {
  const HKEY key = CreateKey(u"Locked");
  ASSERT_TRUE(SetNumber(key, u"v", 1));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(root_.Host("registry.db").string().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Waits out the whole busy timeout of 20 seconds. Were the empty value stored after all, the
  // next check would get nullopt instead of 1.
  EXPECT_EQ(RegSetValueExW(key, u"v", 0, REG_BINARY, nullptr, 0), ERROR_BUSY);
  EXPECT_EQ(GetNumber(key, u"v"), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(SetNumber(key, u"v", 2));
  RegCloseKey(key);
}

TEST_F(RegistrySharingTest, AnotherProgramsDatabaseIsNotTakenForTheRegistry) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(root_.Host("registry.db").string().c_str(), &other), SQLITE_OK);
  // The id must be neither 0 nor the registry's own: PrepareSchema treats 0 as a new file and adds
  // its tables, while 42 makes it throw ERROR_BADDB.
  ASSERT_EQ(
      sqlite3_exec(other, "PRAGMA application_id = 42; CREATE TABLE notes(text);", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(CreateKey(u"CLSID"), nullptr);
  // The failed open above kept no connection, so this call opens the file again and must be
  // refused again.
  EXPECT_EQ(RegQueryValueExW(HKEY_CLASSES_ROOT, u"x", nullptr, nullptr, nullptr, nullptr), ERROR_BADDB);
}

// A registry that can't be written (a full disk, a folder made read-only) still reads: a process
// that starts then finds what was stored, and its writes fail with an error, not a crash.
TEST_F(RegistrySharingTest, ARegistryThatCannotBeWrittenStillReads) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    const SmallDiskRun run = RunOnSmallDisk(root_.Path(), 1024 * 1024, [&] {
      const bool stored = ExitedCleanly(RunInChild([] {
        const HKEY key = CreateKey(u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}");
        return key && SetNumber(key, u"5", 77);
      }));
      if (!stored) return false;
      if (readOnly) {
        if (::mount(nullptr, root_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
          return false;
      } else {
        // Writes as many bytes as the disk size requested above, so the filler can't fit beside
        // the database and takes up the space left; the stream's failure is ignored.
        std::ofstream(root_.Host("filler"), std::ios::binary) << std::string(1024 * 1024, 'x');
      }
      return ExitedCleanly(RunInChild([] {
        HKEY reopened = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{4A7E1D52-93C0-4f6b-A1D8-5E2B7C90F314}", 0, 0,
                          &reopened) != ERROR_SUCCESS)
          return false;
        // Both halves count: the stored 77 must be readable, and the new write must come back with
        // an error.
        return GetNumber(reopened, u"5") == 77u && !SetNumber(reopened, u"6", 1);
      }));
    });
    // Skipping returns from the test, so the read-only round is not tried either.
    if (run == SmallDiskRun::kSkipped) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(run, SmallDiskRun::kPassed);
  }
}

TEST_F(RegistrySharingTest, TheChangeStampMovesOnWithAWriteOfEitherProcessOnly) {
  const HKEY key = CreateKey(u"Stamped");
  ASSERT_NE(key, nullptr);
  const std::uint64_t first = RegistryChangeStamp();
  EXPECT_FALSE(GetNumber(key, u"n"));
  EXPECT_EQ(RegistryChangeStamp(), first) << "a read changes nothing";
  ASSERT_TRUE(SetNumber(key, u"n", 1));
  const std::uint64_t written = RegistryChangeStamp();
  EXPECT_NE(written, first);
  EXPECT_EQ(RegistryChangeStamp(), written);
  // Waiting for the child's exit ensures its write is committed before the stamp is taken again.
  ASSERT_TRUE(ExitedCleanly(RunInChild([key] { return SetNumber(key, u"n", 2); })));
  EXPECT_NE(RegistryChangeStamp(), written) << "another process's write";
  EXPECT_EQ(GetNumber(key, u"n"), 2u);
  RegCloseKey(key);
}

}  // namespace
