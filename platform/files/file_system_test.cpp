/*
 * Exercises creating, querying, moving and deleting entries by device path, checking return values
 * together with the code left in GetLastError. Files are planted and read back through the host's
 * file system, so the results are compared with what is really on disk. The steps inside a test
 * build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/testing/device_root_test.h"
#include "platform/text/utf16.h"

namespace {

using FileSystemTest = DeviceRootTest;

TEST_F(FileSystemTest, FoldersAreCreatedFilledAndRemoved) {
  EXPECT_TRUE(CreateDirectoryW(u"\\Words", nullptr));
  // Differs from the existing folder only in case, so the clash must be found even where the
  // host's own file system is case-sensitive.
  EXPECT_FALSE(CreateDirectoryW(u"\\words", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(u"\\no\\such", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(u"\\WORDS"), FILE_ATTRIBUTE_DIRECTORY);

  WriteHostFile("Words/list.txt", "a");
  EXPECT_EQ(GetFileAttributesW(u"\\Words\\List.txt"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(RemoveDirectoryW(u"\\Words"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_TRUE(DeleteFileW(u"\\Words\\list.txt"));
  EXPECT_TRUE(RemoveDirectoryW(u"\\Words"));
  EXPECT_EQ(GetFileAttributesW(u"\\Words"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileSystemTest, MoveRenamesButNeverReplaces) {
  WriteHostFile("a.txt", "A");
  WriteHostFile("b.txt", "B");
  // B.TXT clashes with b.txt regardless of case; reading b.txt back shows that the refused move
  // did not overwrite it.
  EXPECT_FALSE(MoveFileW(u"\\a.txt", u"\\B.TXT"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(ReadHostFile("b.txt"), "B");
  EXPECT_TRUE(MoveFileW(u"\\A.txt", u"\\c.txt"));
  EXPECT_EQ(ReadHostFile("c.txt"), "A");
  EXPECT_FALSE(std::filesystem::exists(Host("a.txt")));

  // The source was renamed away above, but its folder exists, hence "file not found". In the next
  // move the source exists and the target's folder is missing, hence "path not found".
  EXPECT_FALSE(MoveFileW(u"\\a.txt", u"\\d.txt"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(MoveFileW(u"\\c.txt", u"\\no folder\\d.txt"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileSystemTest, NothingOutsideTheRootOrTheRootItselfIsTouched) {
  // A sibling whose full name begins with the root's: a root /tmp/r gives /tmp/r-outside. A check
  // that only compared the paths as text prefixes would take it for a folder inside the root.
  const std::filesystem::path outside = root_.string() + "-outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "victim.txt") << "safe";
  const std::u16string victim = u"\\..\\" + Utf8ToUtf16(outside.filename().string()) + u"\\victim.txt";

  EXPECT_FALSE(DeleteFileW(victim.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  WriteHostFile("inside.txt", "x");
  EXPECT_FALSE(MoveFileW(u"\\inside.txt", victim.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(MoveFileW(victim.c_str(), u"\\stolen.txt"));
  EXPECT_EQ(GetFileAttributesW(victim.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(RemoveDirectoryW(u"\\"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileW(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  std::ifstream in(outside / "victim.txt");
  std::string contents;
  in >> contents;
  EXPECT_EQ(contents, "safe");
  // The sibling lies beside the root, so removing the root does not remove it.
  std::filesystem::remove_all(outside);
}

}  // namespace
