/*
 * Checks that ReplaceFileContents either puts the new bytes in place whole or leaves the old file
 * alone. Failures are forced at different stages: creating the temporary file in a read-only
 * folder, writing it under a size limit, and renaming it over a folder. After each, the tests look
 * at the host's files directly and count the folder's entries, so a leftover temporary file shows
 * up as one too many.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "platform/testing/device_root_test.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/small_disk.h"

namespace {

class AtomicReplaceTest : public DeviceRootTest {
 protected:
  BOOL Replace(LPCWSTR name, const std::string& bytes) {
    return ReplaceFileContents(name, bytes.data(), bytes.size());
  }

  // Nothing but the expected entries in the folder: no temporary file was left behind.
  void ExpectOnlyEntries(const std::string& folder, std::size_t count) {
    std::size_t found = 0;
    // The iterator also lists names that begin with a dot, as the temporary files' names do.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Host(folder))) ++found;
    EXPECT_EQ(found, count);
  }
};

TEST_F(AtomicReplaceTest, ReplacesOrCreatesKeepingPermissions) {
  EXPECT_TRUE(Replace(u"\\words.txt", "first"));
  EXPECT_EQ(ReadHostFile("words.txt"), "first");
  std::filesystem::permissions(Host("words.txt"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The other spelling must reach the same file; a second file would break the count of 1 below.
  EXPECT_TRUE(Replace(u"\\WORDS.TXT", "second, longer"));
  EXPECT_EQ(ReadHostFile("words.txt"), "second, longer");
  EXPECT_EQ(std::filesystem::status(Host("words.txt")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Null data is accepted when the size is 0, and empties the file.
  EXPECT_TRUE(ReplaceFileContents(u"\\words.txt", nullptr, 0));
  EXPECT_EQ(ReadHostFile("words.txt"), "");
  ExpectOnlyEntries("", 1);
}

TEST_F(AtomicReplaceTest, AFailedWriteLeavesTheOldFileWhole) {
  WriteHostFile("user.dic", "the user's words");
  BOOL replaced;
  DWORD error;
  {
    const FileSizeLimit limit(4096);  // writing the new version fails part way
    replaced = Replace(u"\\user.dic", std::string(10000, 'x'));
    // Copied before the limit goes out of scope, so that its cleanup cannot change the error.
    error = GetLastError();
  }

  EXPECT_FALSE(replaced);
  EXPECT_NE(error, ERROR_SUCCESS);
  EXPECT_EQ(ReadHostFile("user.dic"), "the user's words");
  ExpectOnlyEntries("", 1);
}

TEST_F(AtomicReplaceTest, ATargetThatCannotBeRenamedOverIsLeftAsItWas) {
  WriteHostFile("taken/inside.txt", "kept");  // a non-empty folder where the file should go
  // A file cannot be renamed over a folder, so the old contents must survive and the temporary
  // file must go.
  EXPECT_FALSE(Replace(u"\\taken", "new"));
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(ReadHostFile("taken/inside.txt"), "kept");
  ExpectOnlyEntries("", 1);
}

// Mounted read-only, so that not even the superuser (as CI runs) writes through it.
TEST_F(AtomicReplaceTest, AReadOnlyFolderRefusesTheReplacement) {
  WriteHostFile("locked/user.dic", "old words");
  const SmallDiskRun run = RunWithReadOnlyFolder(Host("locked"), [this] {
    return !Replace(u"\\locked\\user.dic", "new words") && GetLastError() == ERROR_ACCESS_DENIED;
  });
  if (run == SmallDiskRun::kSkipped) GTEST_SKIP() << "no mount namespace can be made here";
  EXPECT_EQ(run, SmallDiskRun::kPassed);
  EXPECT_EQ(ReadHostFile("locked/user.dic"), "old words");
  ExpectOnlyEntries("locked", 1);
}

TEST_F(AtomicReplaceTest, BadNamesAreRefused) {
  EXPECT_FALSE(Replace(u"\\..\\escape.txt", "x"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The root itself is not an entry that can be replaced.
  EXPECT_FALSE(Replace(u"\\", "x"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(Replace(u"\\no folder\\f.txt", "x"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // Null data with a size of 3 is refused before the name is looked at.
  EXPECT_FALSE(ReplaceFileContents(u"\\f.txt", nullptr, 3));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  ExpectOnlyEntries("", 0);
}

}  // namespace
