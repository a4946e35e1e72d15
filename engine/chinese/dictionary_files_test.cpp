#include "engine/chinese/dictionary_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/chinese/chinese_test_fixture.h"
#include "engine/chinese/chs_format.h"

namespace {

using ::testing::IsEmpty;

TEST(ClassifyDictionaryPath, NamesTheFourFilesByTheirEndings) {
  EXPECT_EQ(ClassifyDictionaryPath(u"\\S\\chinese\\chs.img"), DictionaryIdentity::kSimplifiedSystem);
  EXPECT_EQ(ClassifyDictionaryPath(u"\\S\\cht\\chs.img"), DictionaryIdentity::kTraditionalSystem);
  EXPECT_EQ(ClassifyDictionaryPath(u"\\S\\chinese\\chs_user_dic.bin"), DictionaryIdentity::kSimplifiedUser);
  EXPECT_EQ(ClassifyDictionaryPath(u"\\S\\cht\\chs_user_dic.bin"), DictionaryIdentity::kTraditionalUser);
  EXPECT_EQ(ClassifyDictionaryPath(u"\\S\\english\\chs.img"), DictionaryIdentity::kNone);
  EXPECT_EQ(ClassifyDictionaryPath(u"\\S\\chinese\\other.img"), DictionaryIdentity::kNone);
}

class DictionaryFilesTest : public ChineseDictionaryTest {};

TEST_F(DictionaryFilesTest, OpenersOfOneFileShareItsViewUntilTheLastCloses) {
  WriteImageOf("chinese", kSimplifiedTable);
  DictionaryFile* first = OpenDictionaryFile(u"\\Surfaces\\chinese\\chs.img");
  DictionaryFile* second = OpenDictionaryFile(u"\\Surfaces\\chinese\\chs.img");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->openCount, 2);
  std::uint8_t* view = first->bytes.Base();
  CloseDictionaryFile(second);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(first->openCount, 1);
  EXPECT_EQ(first->bytes.Base(), view);
  EXPECT_EQ(first->bytes.U24(0), ReadChsTables(first->bytes)->syllables.records - 2);
  CloseDictionaryFile(first);
  DictionaryFile* again = OpenDictionaryFile(u"\\Surfaces\\chinese\\chs.img");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->openCount, 1);
  CloseDictionaryFile(again);
}

TEST_F(DictionaryFilesTest, TwoFoldersOfTheSameNameAreDifferentFiles) {
  WriteHostFile("A/chinese/chs.img", Bytes(BuildFixtureImage(kSimplifiedTable)));
  WriteHostFile("B/chinese/chs.img", Bytes(BuildFixtureImage(kTraditionalTable)));
  DictionaryFile* a = OpenDictionaryFile(u"\\A\\chinese\\chs.img");
  DictionaryFile* b = OpenDictionaryFile(u"\\B\\chinese\\chs.img");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a->bytes.Base(), b->bytes.Base());
  CloseDictionaryFile(a);
  CloseDictionaryFile(b);
}

TEST_F(DictionaryFilesTest, APathThatNamesNoDictionaryOpensNothingAndSaysNothing) {
  WriteHostFile("Surfaces/english/chs.img", Bytes(BuildFixtureImage(kSimplifiedTable)));
  EXPECT_EQ(OpenDictionaryFile(u"\\Surfaces\\english\\chs.img"), nullptr);
  EXPECT_THAT(host_.MessageBoxes(), IsEmpty());
}

TEST_F(DictionaryFilesTest, AMissingSystemDictionaryIsReported) {
  EXPECT_FALSE(Open());
  ASSERT_EQ(host_.MessageBoxes().size(), 1u);
  EXPECT_EQ(host_.MessageBoxes()[0].text, u"Failed to open dictionary file");
  EXPECT_EQ(host_.MessageBoxes()[0].caption, u"");
}

TEST_F(DictionaryFilesTest, AMissingUserDictionaryIsCreatedEmptyAndUsable) {
  WriteImageOf("chinese", kSimplifiedTable);
  ASSERT_TRUE(Open());
  const std::string bytes = ReadHostFile("Surfaces/chinese/chs_user_dic.bin");
  ASSERT_EQ(bytes.size(), chs::kNewUserFileSize);
  EXPECT_EQ(bytes[0], 0x14);
  EXPECT_EQ(bytes.find_first_not_of('\0', 1), std::string::npos);
  UserDictionary* user = dictionaries_.User();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Limit(), 20u);
  EXPECT_FALSE(user->HasChildren(user->RootNode()));
  EXPECT_THAT(host_.MessageBoxes(), IsEmpty());
}

// An empty file (cut short while it was made) is made new; one that can't hold a user dictionary
// at all is kept whole beside a new one, with a trace. Either way the user can add words again.
// Processes that start together on a device without a user dictionary all make it at once: each
// opens the one file that came to be.
TEST_F(DictionaryFilesTest, ProcessesCreatingTheUserDictionaryAtOnceAllOpenIt) {
  WriteImageOf("chinese", kSimplifiedTable);
  constexpr int kProcesses = 6;
  for (int round = 0; round < 20; ++round) {
    std::filesystem::remove(Host("Surfaces/chinese/chs_user_dic.bin"));
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        char go = 0;
        ::close(start[1]);
        [[maybe_unused]] const auto got = ::read(start[0], &go, 1);
        DictionaryFile* file = OpenDictionaryFile(u"\\Surfaces\\chinese\\chs_user_dic.bin");
        ::_exit(file && file->bytes.Size() == chs::kNewUserFileSize ? 0 : 1);
      }
      children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);  // every child reads the end of the pipe at once
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
  }
  EXPECT_EQ(ReadHostFile("Surfaces/chinese/chs_user_dic.bin").size(), chs::kNewUserFileSize);
}

TEST_F(DictionaryFilesTest, AnEmptyOrUnreadableUserDictionaryIsStartedAnew) {
  WriteImageOf("chinese", kSimplifiedTable);
  const std::string rootNotARoot = std::string("\x30\0\0\x07\x04", 5) + std::string(100, '\0');
  for (const std::string& damaged : {std::string(), std::string("\x14\0\0\0\0", 5), rootNotARoot}) {
    std::filesystem::remove(Host("Surfaces/chinese/chs_user_dic.bin.damaged-1"));
    WriteHostFile("Surfaces/chinese/chs_user_dic.bin", damaged);
    ASSERT_TRUE(Open());
    ASSERT_NE(dictionaries_.User(), nullptr);
    EXPECT_EQ(dictionaries_.User()->Limit(), 20u);
    const std::string bytes = ReadHostFile("Surfaces/chinese/chs_user_dic.bin");
    EXPECT_EQ(bytes.size(), chs::kNewUserFileSize);
    const bool setAside = !damaged.empty();
    EXPECT_EQ(std::filesystem::exists(Host("Surfaces/chinese/chs_user_dic.bin.damaged-1")), setAside);
    if (setAside) {
      EXPECT_EQ(ReadHostFile("Surfaces/chinese/chs_user_dic.bin.damaged-1"), damaged);
    }
    EXPECT_THAT(host_.MessageBoxes(), IsEmpty());
    dictionaries_.Close();
  }
}

// A user file that is there but can't be opened holds the user's words: it must not be replaced.
TEST_F(DictionaryFilesTest, AUserDictionaryThatCannotBeOpenedIsLeftAlone) {
  WriteImageOf("chinese", kSimplifiedTable);
  std::filesystem::create_directories(Host("Surfaces/chinese/chs_user_dic.bin"));
  ASSERT_TRUE(Open());
  EXPECT_EQ(dictionaries_.User(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(Host("Surfaces/chinese/chs_user_dic.bin")));
  ASSERT_EQ(host_.MessageBoxes().size(), 1u);
  EXPECT_EQ(host_.MessageBoxes()[0].text, u"Failed to open dictionary file");
}

// Cut anywhere before the end of its code-point table, an image is refused like a missing one;
// cut inside the trie, its header still points beyond the end.
TEST_F(DictionaryFilesTest, ATruncatedImageIsRefused) {
  const std::vector<std::uint8_t> image = BuildFixtureImage(kSimplifiedTable);
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{5}, std::size_t{40}, image.size() / 2, image.size() - 1}) {
    SCOPED_TRACE(size);
    WriteImage("chinese", std::string(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(size)));
    EXPECT_FALSE(Open());
  }
}

// A file of zeros, or one whose header points its tables into each other, is no image: it is
// refused with one trace and one message however often the keyboard asks for the surface again.
TEST_F(DictionaryFilesTest, AnImageWhoseTablesDoNotAddUpIsRefusedWithOneMessageARun) {
  const std::vector<std::uint8_t> image = BuildFixtureImage(kSimplifiedTable);
  WriteImage("chinese", std::string(image.size(), '\0'));
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Open());
  EXPECT_EQ(host_.MessageBoxes().size(), 1u);
  EXPECT_EQ(host_.DebugOutput().size(), 1u);
  WriteImage("cht", std::string(image.size(), '\0'));
  EXPECT_FALSE(Open("cht"));
  EXPECT_EQ(host_.MessageBoxes().size(), 2u);
}

}  // namespace
