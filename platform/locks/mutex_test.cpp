/*
 * Checks mutexes through the handle calls, first among threads of one process and then against a
 * second process. HolderProcess starts named_mutex_holder on the same device root and name, and
 * the two sides take turns by lines: the child prints a line once its wait has returned or its
 * release is done. A test therefore reads that line before touching the mutex, which orders the
 * processes without sleeping. The last two tests differ only in whether the test has the mutex
 * open when the child is killed, and that decides between an abandoned mutex and a new one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/locks/locks.h"
#include "platform/testing/device_root_test.h"
#include "platform/paths/device_path.h"
#include "platform/text/utf16.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr char16_t kName[] = u"_skarlund_chs_dic_usr_mutex";

// The result of waiting for the mutex on a thread of its own (which releases what it gets).
DWORD WaitOnAnotherThread(HANDLE mutex, DWORD milliseconds) {
  // Ownership belongs to a thread, so a wait on the calling thread would simply succeed again for
  // an owner. The join comes before the return, which keeps the captured references valid.
  DWORD result = WAIT_FAILED;
  std::thread([&] {
    result = WaitForSingleObject(mutex, milliseconds);
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) ReleaseMutex(mutex);
  }).join();
  return result;
}

// named_mutex_holder in a process of its own, talked to through its stdin and stdout.
class HolderProcess {
 public:
  HolderProcess(const fs::path& deviceRoot, const std::string& name) {
    int toChild[2];
    int fromChild[2];
    // With O_CLOEXEC the child gets only the two ends duplicated below. If it inherited the write
    // end of its own stdin, it would never see the end of its input.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::string program = NAMED_MUTEX_HOLDER;
    std::string root = deviceRoot.string();
    std::string nameArgument = name;
    char* argv[] = {program.data(), root.data(), nameArgument.data(), nullptr};
    // If the spawn fails, no process holds the write end of the output pipe once it is closed
    // below, so ReadLine() returns "(no output)" instead of blocking.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input_ = toChild[1];
    output_ = ::fdopen(fromChild[0], "r");
  }
  // The order matters: Reap() blocks until the child has ended, and the child ends only when its
  // input does. After Kill() there is nothing left to reap.
  ~HolderProcess() {
    ::close(input_);  // the end of its input ends the holder
    Reap();
    std::fclose(output_);
  }

  // Returns the line without its newline. At the end of the output it returns a text that matches
  // no expected answer, so the comparing assertion fails.
  std::string ReadLine() {
    char line[64] = {};
    if (!std::fgets(line, sizeof line, output_)) return "(no output)";
    return std::string(line, std::strcspn(line, "\n"));
  }
  void Send(const std::string& command) {
    const std::string line = command + "\n";
    // A failed ASSERT here leaves only Send(), not the test that called it.
    ASSERT_EQ(::write(input_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
  // SIGKILL gives the child no chance to release the mutex. Reaping it before going on means its
  // descriptors are closed, and so its locks dropped, when the test continues.
  void Kill() {
    ::kill(pid_, SIGKILL);
    Reap();
  }

 private:
  void Reap() {
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    // Forgetting the pid keeps the destructor from waiting a second time after Kill().
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  std::FILE* output_ = nullptr;
};

using MutexTest = DeviceRootTest;

// The parameter is the name given to CreateMutexW: null for an unnamed mutex, else kName.
class MutexOfEitherKindTest : public MutexTest, public ::testing::WithParamInterface<const char16_t*> {};

INSTANTIATE_TEST_SUITE_P(NamedAndUnnamed, MutexOfEitherKindTest, ::testing::Values(nullptr, kName),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

}  // namespace

TEST_P(MutexOfEitherKindTest, IsRecursiveForItsOwnerAndExclusiveForOtherThreads) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, GetParam());
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  // The second wait by the owner returns at once and raises the count to two, so it takes two
  // releases to free the mutex.
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitOnAnotherThread(mutex, 20), WAIT_TIMEOUT);

  EXPECT_TRUE(ReleaseMutex(mutex));
  // One of two waits is still unreleased, so the other thread must not get in yet.
  EXPECT_EQ(WaitOnAnotherThread(mutex, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitOnAnotherThread(mutex, 0), WAIT_OBJECT_0);

  // The count is back at zero and this thread owns nothing.
  EXPECT_FALSE(ReleaseMutex(mutex));
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  EXPECT_TRUE(CloseHandle(mutex));
}

TEST_P(MutexOfEitherKindTest, InitialOwnerOwnsTheNewMutex) {
  HANDLE mutex = CreateMutexW(nullptr, TRUE, GetParam());
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitOnAnotherThread(mutex, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitOnAnotherThread(mutex, 0), WAIT_OBJECT_0);
  CloseHandle(mutex);
}

TEST_F(MutexTest, HandlesOfOneNameShareTheMutexAndNamesDifferByCase) {
  HANDLE first = CreateMutexW(nullptr, FALSE, kName);
  HANDLE second = CreateMutexW(nullptr, TRUE, kName);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(ReleaseMutex(second)) << "only the creator takes initial ownership";

  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitOnAnotherThread(second, 0), WAIT_TIMEOUT);
  // Were names compared without case, this would open the mutex held above: the last error would
  // be ERROR_ALREADY_EXISTS and the other thread's wait would time out.
  HANDLE otherCase = CreateMutexW(nullptr, FALSE, u"_SKARLUND_chs_dic_usr_mutex");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitOnAnotherThread(otherCase, 0), WAIT_OBJECT_0);

  // The mutex outlives the handle it was taken through.
  EXPECT_TRUE(CloseHandle(first));
  // The wait went through the first handle, now closed. Ownership lies with the thread and the
  // shared mutex, so the second handle can release it.
  EXPECT_TRUE(ReleaseMutex(second));
  EXPECT_EQ(WaitOnAnotherThread(second, 0), WAIT_OBJECT_0);
  CloseHandle(second);
  CloseHandle(otherCase);
}

TEST_F(MutexTest, EveryNameGetsItsOwnFileInsideTheFolderOfNamedObjects) {
  // "a/b" and "a%002Fb" test that the mapping is one-to-one: the slash becomes %002F, while a
  // literal percent sign becomes %0025, which gives "a%002Fb" and "a%0025002Fb" before the
  // extension.
  const std::u16string names[] = {u"../../escape", u"a/b", u"..", u".", u"\\Windows\\x", u"a%002Fb", u"词库"};
  // The handles stay open until the end, so two names sharing a file would show up as
  // ERROR_ALREADY_EXISTS.
  std::vector<HANDLE> handles;
  for (const std::u16string& name : names) {
    handles.push_back(CreateMutexW(nullptr, FALSE, name.c_str()));
    EXPECT_NE(handles.back(), nullptr) << Utf16ToUtf8(name);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << Utf16ToUtf8(name);
  }
  const std::vector<fs::path> entries{fs::directory_iterator(root_), fs::directory_iterator()};
  // A single entry in the root shows that no name placed a file beside the folder.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].filename(), ".named-objects");
  EXPECT_EQ(std::distance(fs::directory_iterator(entries[0]), fs::directory_iterator()), std::ssize(names));
  for (HANDLE handle : handles) CloseHandle(handle);
}

TEST_F(MutexTest, BadNamesHandlesAndRootsFailWithTheirError) {
  // One unit over MAX_PATH, a length NamedObjectHostPath() refuses whatever the units are.
  const std::u16string tooLong(MAX_PATH + 1, u'a');
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, tooLong.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);

  // A live handle whose object is no WaitableObject, so the typed lookup must refuse it just as it
  // refuses the closed one.
  HANDLE notWaitable = RegisterKernelObject(std::make_shared<KernelObject>());
  HANDLE closed = CreateMutexW(nullptr, FALSE, kName);
  CloseHandle(closed);
  for (HANDLE bad : {HANDLE(nullptr), INVALID_HANDLE_VALUE, notWaitable, closed}) {
    EXPECT_EQ(WaitForSingleObject(bad, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReleaseMutex(bad));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
  CloseHandle(notWaitable);

  // The folder of named objects is made with a single mkdir(), which does not create a missing
  // parent.
  SetDeviceRoot((root_ / "missing").string());
  EXPECT_EQ(CreateMutexW(nullptr, FALSE, kName), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(MutexTest, AnotherProcessTimesOutWhileTheHolderHoldsItAndGetsItOnRelease) {
  HolderProcess holder(root_, Utf16ToUtf8(kName));
  // Zero is WAIT_OBJECT_0: from here on the child owns the mutex.
  ASSERT_EQ(holder.ReadLine(), "wait 0");
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kName);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(mutex, 100), WAIT_TIMEOUT);

  holder.Send("release");
  ASSERT_EQ(holder.ReadLine(), "released");
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}

TEST_F(MutexTest, AHolderKilledWhileHoldingItAbandonsItToTheNextWaiter) {
  HolderProcess holder(root_, Utf16ToUtf8(kName));
  ASSERT_EQ(holder.ReadLine(), "wait 0");
  // Opening the mutex before the kill matters: this process's shared presence lock keeps the next
  // opener from counting as the first, and so the held marker from being cleared.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kName);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);

  holder.Kill();
  // The kernel has dropped the dead child's owner lock, but the marker byte still says held, which
  // Acquire() reports as WAIT_ABANDONED. The release that follows clears it.
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "abandonment is reported once";
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}

TEST_F(MutexTest, AMutexLeftOnlyByDeadProcessesStartsAfresh) {
  HolderProcess holder(root_, Utf16ToUtf8(kName));
  ASSERT_EQ(holder.ReadLine(), "wait 0");
  holder.Kill();

  // Nobody has the mutex open any more, so this call gets the presence byte exclusively, counts as
  // the creator and clears the marker the dead holder left.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kName);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(mutex));
  CloseHandle(mutex);
}
