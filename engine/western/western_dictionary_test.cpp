#include "engine/western/western_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/western/test_coding_provider.h"
#include "engine/western/user_word_file.h"
#include "platform/locks/locks.h"
#include "platform/services/recording_host_services.h"
#include "platform/testing/device_root_test.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/lock_holder_process.h"
#include "tools/dictbuild/image_builder.h"
#include "tools/dictbuild/source_text.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same folder twice: as the device path the dictionary is given, and as the host paths the
// tests read and write. The three must keep naming the same files.
constexpr char16_t kFolder[] = u"\\Surfaces\\english";
constexpr char kImage[] = "Surfaces/english/english.img";
constexpr char kList[] = "Surfaces/english/user_dic.txt";

// The bytes of a current-format list: the mark FF FE, then each unit with its low byte first, so
// the euro sign 0x20AC becomes AC 20. Written out by hand, the expected bytes do not depend on the
// serializer under test.
std::string Wide(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

class WesternDictionaryTest : public DeviceRootTest {
 protected:
  // The folder has to exist before the first Open, which creates a missing list inside it.
  void SetUp() override {
    DeviceRootTest::SetUp();
    std::filesystem::create_directories(Host("Surfaces/english"));
  }

  // The source has one word per line with a tab before its level, as in "word\t4\n".
  void WriteImage(std::string_view source) {
    const std::vector<std::uint8_t> bytes = BuildImage(ReadSourceText(source, "test"));
    WriteHostFile(kImage, std::string(bytes.begin(), bytes.end()));
  }

  // Each call builds a new dictionary from the files alone, so a second Open in a test stands for
  // a restart.
  std::unique_ptr<WesternDictionary> Open() {
    auto dictionary = std::make_unique<WesternDictionary>();
    dictionary->LoadDictionaries(ImagePathOf(kFolder), UserListPathOf(kFolder), provider_);
    return dictionary;
  }

  // Renders each word as "key/display level", for example "foo/Foo 4", in tree order; comparisons
  // with ElementsAre therefore check the order too.
  static std::vector<std::string> UserWords(const WesternDictionary& dictionary) {
    std::vector<std::string> words;
    dictionary.UserWords().ForEachWord([&](const UserTrie::Node& node) {
      words.push_back(node.key + "/" + node.display + " " + std::to_string(node.level));
    });
    return words;
  }

  // A new fixture is built for each test, so the recorded boxes and traces start out empty.
  RecordingHostServices host_;
  TestCodingProvider provider_;
};

TEST(DictionaryPaths, NameTheImageAfterTheFolder) {
  EXPECT_EQ(ImagePathOf(u"\\Program Files\\Skarlund\\Surfaces\\english"),
            u"\\Program Files\\Skarlund\\Surfaces\\english\\english.img");
  EXPECT_EQ(ImagePathOf(u"german"), u"german\\german.img");
  EXPECT_EQ(UserListPathOf(u"\\S\\english"), u"\\S\\english\\user_dic.txt");
}

TEST_F(WesternDictionaryTest, AMissingImageIsReportedAndTheUserListStillLoads) {
  WriteHostFile(kList, Wide(u"Foo 4\nbar 5\n"));
  const auto dictionary = Open();
  ASSERT_EQ(host_.MessageBoxes().size(), 1u);
  EXPECT_EQ(host_.MessageBoxes()[0].text,
            u"Failed to open dictionary file!\n\\Surfaces\\english\\english.img");
  EXPECT_EQ(host_.MessageBoxes()[0].caption, u"2");
  EXPECT_FALSE(dictionary->FindNode("foo"));
  EXPECT_THAT(UserWords(*dictionary), ElementsAre("bar/bar 5", "foo/Foo 4"));
  // The level stays 4, yet the file changes: a rewrite puts the words in tree order, so bar now
  // comes before Foo.
  ASSERT_TRUE(dictionary->ChangeUserWord("foo", 4, provider_));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"bar 5\nFoo 4\n"));
}

// Unlike a missing image, a file of zero bytes leaves only a debug trace and no message box.
TEST_F(WesternDictionaryTest, AnEmptyImageFileHoldsNoWordsAndShowsNothing) {
  WriteHostFile(kImage, "");
  const auto dictionary = Open();
  EXPECT_THAT(host_.MessageBoxes(), IsEmpty());
  ASSERT_EQ(host_.DebugOutput().size(), 1u);
  EXPECT_TRUE(host_.DebugOutput()[0].starts_with(u"dictionary image not mapped"));
  EXPECT_TRUE(dictionary->Image().Empty());
  EXPECT_FALSE(dictionary->ContainsWord("a"));
}

// An image cut short, or a file of zeros, would give wrong words or none: it is refused like a
// missing one, with a trace, and the message comes once however often the engine is made.
TEST_F(WesternDictionaryTest, AnImageWhoseTablesDoNotAddUpIsRefusedWithOneMessageARun) {
  const std::vector<std::uint8_t> image =
      BuildImage(ReadSourceText("apple\t4\nbanana\t3\ncherry\t5\nmelon\t2\nzebra\t1\n", "test"));
  const std::string cases[] = {
      std::string(image.begin(), image.begin() + static_cast<long>(image.size() / 2)),
      std::string(image.size(), '\0')};
  for (const std::string& bytes : cases) {
    WriteHostFile(kImage, bytes);
    EXPECT_TRUE(Open()->Image().Empty());
    EXPECT_TRUE(Open()->Image().Empty());
  }
  EXPECT_EQ(host_.MessageBoxes().size(), 1u);
  // Two damaged images opened twice each give four traces, against a single message box.
  EXPECT_EQ(host_.DebugOutput().size(), 4u);
  // A refusal is not remembered for the path: once the whole image is there, the next Open maps
  // it.
  WriteHostFile(kImage, std::string(image.begin(), image.end()));
  EXPECT_TRUE(Open()->FindNode("zebra"));
}

// The levels are read back through a second dictionary, which shows they reached the file and not
// just the first mapping. Promotion takes rare from 0 to 1.
TEST_F(WesternDictionaryTest, LearnedLevelsAreWrittenIntoTheImageFile) {
  WriteImage("rare\t0\nword\t4\n");
  {
    const auto dictionary = Open();
    EXPECT_TRUE(dictionary->PromoteLevel("rare"));
    EXPECT_EQ(dictionary->SetLevel("word", 6), SetLevelResult::kImageWord);
    EXPECT_EQ(dictionary->SetLevel("absent", 6), SetLevelResult::kNeither);
    EXPECT_TRUE(dictionary->FlushImage());
  }
  const auto reopened = Open();
  EXPECT_EQ(reopened->FindNode("rare")->Level(), 1);
  EXPECT_EQ(reopened->FindNode("word")->Level(), 6);
}

TEST_F(WesternDictionaryTest, SetLevelOfAWordInBothChangesOnlyTheUserWord) {
  WriteImage("word\t4\n");
  const auto dictionary = Open();
  // The word is inserted by hand because loading would leave out a list word that the image
  // already has.
  dictionary->UserWords().Insert("word", "Word", 4);
  EXPECT_EQ(dictionary->SetLevel("word", 9), SetLevelResult::kUserWord);
  // 9 is clamped to the highest level, 7, while the image keeps its 4.
  EXPECT_EQ(dictionary->UserWords().Find("word")->level, 7);
  EXPECT_EQ(dictionary->FindNode("word")->Level(), 4);
}

TEST_F(WesternDictionaryTest, AMissingListIsCreatedWithTheMarkOnly) {
  WriteImage("word\t4\n");
  const auto dictionary = Open();
  EXPECT_TRUE(dictionary->UserListLoaded());
  EXPECT_EQ(ReadHostFile(kList), "\xFF\xFE");
}

TEST_F(WesternDictionaryTest, AListThatCannotBeReadIsNeitherRecreatedNorRewritten) {
  WriteImage("word\t4\n");
  std::filesystem::create_directories(Host(kList));  // exists, but no file can be read from it
  const auto dictionary = Open();
  EXPECT_FALSE(dictionary->UserListLoaded());
  // The change is refused before the lock or the file is touched, because the list was never
  // loaded.
  EXPECT_FALSE(dictionary->ChangeUserWord("new", 4, provider_));
  EXPECT_TRUE(std::filesystem::is_directory(Host(kList)));
}

TEST_F(WesternDictionaryTest, AnOldListIsConvertedInPlace) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, "cat 5\ndog\n");
  const auto dictionary = Open();
  // An old-format line without a level, like dog, gets level 4, and the converted file spells that
  // level out.
  EXPECT_THAT(UserWords(*dictionary), ElementsAre("cat/cat 5", "dog/dog 4"));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"cat 5\ndog 4\n"));
}

TEST_F(WesternDictionaryTest, AFailedConversionKeepsTheOldListWhole) {
  WriteImage("word\t4\n");
  std::string old;
  // Gives 300 different words, from wordaa on, in lines of 9 bytes. The old list takes 2700 bytes
  // and fits the limit of 4096; the wide one needs 2 + 5400 bytes and does not.
  for (int i = 0; i < 300; ++i)
    old += "word" + std::string(1, char('a' + i % 26)) + std::string(1, char('a' + i / 26)) + " 4\n";
  WriteHostFile(kList, old);
  std::optional<FileSizeLimit> limit(std::in_place, 4096);  // the old list fits, its wide conversion does not
  const auto dictionary = Open();
  // The conversion during Open has already failed at the limit; this rewrite has to fail as well
  // and leave the old bytes alone.
  const bool rewritten = dictionary->ChangeUserWord("wordaa", 4, provider_);
  limit.reset();

  EXPECT_FALSE(rewritten);
  EXPECT_EQ(ReadHostFile(kList), old);
  EXPECT_EQ(UserWords(*dictionary).size(), 300u);
  // With the limit lifted, the same call succeeds and converts the list on the way.
  EXPECT_TRUE(dictionary->ChangeUserWord("wordaa", 4, provider_));
  EXPECT_EQ(UserWords(*Open()), UserWords(*dictionary));
}

TEST_F(WesternDictionaryTest, LoadingSkipsBadLinesImageWordsAndUncodableWords) {
  WriteImage("hello\t4\n");
  // Only one and last reach the tree; last has no level and gets 2 in this format. "New York 4" is
  // no entry and the euro sign has no 8-bit code, which makes the 2 lines of the trace. Hello is
  // left out as an image word but not counted.
  WriteHostFile(kList, Wide(u"one 1\nNew York 4\nHello 6\n\u20ACuro 4\nlast"));
  const auto dictionary = Open();
  EXPECT_THAT(UserWords(*dictionary), ElementsAre("last/last 2", "one/one 1"));
  EXPECT_THAT(host_.DebugOutput(),
              ElementsAre(u"\\Surfaces\\english\\user_dic.txt: 2 lines kept as they stand"));
}

TEST_F(WesternDictionaryTest, ALaterLineForTheSameWordWins) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"Foo 4\n"));
  {
    const auto dictionary = Open();
    // Append takes the word as it is displayed; the lower-case key foo is made when the list is
    // read.
    ASSERT_TRUE(dictionary->AppendUserWord("Foo", 6, provider_));
  }
  EXPECT_EQ(ReadHostFile(kList), Wide(u"Foo 4\nFoo 6\n"));
  EXPECT_THAT(UserWords(*Open()), ElementsAre("foo/Foo 6"));
}

TEST_F(WesternDictionaryTest, AChangedUserLevelSurvivesAReopen) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"Foo 4\nbar 3\n"));
  {
    const auto dictionary = Open();
    ASSERT_TRUE(dictionary->ChangeUserWord("foo", 6, provider_));
    // No level means deletion, so bar is gone after the reopen.
    ASSERT_TRUE(dictionary->ChangeUserWord("bar", std::nullopt, provider_));
  }
  EXPECT_THAT(UserWords(*Open()), ElementsAre("foo/Foo 6"));
}

TEST_F(WesternDictionaryTest, RewritesDecodeSoTheFileKeepsOneCoding) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"caf\u00E9 5\n\u00C9t\u00E9 3\n"));
  const auto dictionary = Open();
  // In the test coding é is 0x82 and É is 0x90. Keys are lower-cased, so Été is found under the
  // key of été and keeps its capital only in the display form.
  EXPECT_THAT(UserWords(*dictionary), ElementsAre("\x82t\x82/\x90t\x82 3", "caf\x82/caf\x82 5"));
  ASSERT_TRUE(dictionary->AppendUserWord("\x82t\x82", 4, provider_));
  // Reading the list again meets both "Été 3" and the appended "été 4". They share a key, so the
  // later line replaces the earlier one and the rewrite holds a single line in lower case.
  ASSERT_TRUE(dictionary->ChangeUserWord("caf\x82", 5, provider_));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"\u00E9t\u00E9 4\ncaf\u00E9 5\n"));
  EXPECT_EQ(UserWords(*Open()), UserWords(*dictionary));
}

TEST_F(WesternDictionaryTest, AppendingCreatesAMissingListWithItsMark) {
  const auto dictionary = Open();
  // Open has just created the list, so it is removed again to make the first append start from
  // nothing. The second append must not write another mark.
  std::filesystem::remove(Host(kList));
  ASSERT_TRUE(dictionary->AppendUserWord("cat", 4, provider_));
  ASSERT_TRUE(dictionary->AppendUserWord("dog", 5, provider_));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"cat 4\ndog 5\n"));
}

// Another process appended words after this one loaded the list: this one's change of a level
// rewrites the list as it is now, so the other's words stay, and this one sees them.
TEST_F(WesternDictionaryTest, AChangeKeepsWordsAnotherProcessAddedSinceTheLoad) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"Foo 4\n"));
  const auto dictionary = Open();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code and leaves by _exit, so it does not return into the
  // test framework and run the teardown a second time.
  if (child == 0) {
    const auto other = Open();
    const bool added = other->AppendUserWord("cat", 3, provider_) &&
                       other->AppendUserWord("dog", 4, provider_) &&
                       other->AppendUserWord("emu", 5, provider_);
    ::_exit(added ? 0 : 1);
  }
  int status = 0;
  // Waiting here makes sure all three appends are in the file before the parent changes its word.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // The parent's tree still holds only Foo at this point; the other three words can come only from
  // reading the list again.
  ASSERT_TRUE(dictionary->ChangeUserWord("foo", 6, provider_));
  EXPECT_THAT(UserWords(*Open()), ElementsAre("cat/cat 3", "dog/dog 4", "emu/emu 5", "foo/Foo 6"));
  EXPECT_EQ(UserWords(*dictionary), UserWords(*Open()));
}

// A holder that keeps the lock (hung) is reported once; the words added meanwhile are not answered
// stored, wait in memory, and are written by the first write that has the lock again.
TEST_F(WesternDictionaryTest, NothingIsWrittenWhileAnotherProcessHoldsTheListLock) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"Foo 4\n"));
  const auto dictionary = Open();
  {
    LockHolderProcess holder(u"_skarlund_user_dic_mutex");
    ASSERT_TRUE(holder.Held());
    EXPECT_FALSE(dictionary->ChangeUserWord("foo", 6, provider_));
    EXPECT_FALSE(dictionary->AppendUserWord("cat", 4, provider_));
    EXPECT_FALSE(dictionary->AppendUserWord("dog", 5, provider_));
    EXPECT_EQ(ReadHostFile(kList), Wide(u"Foo 4\n"));
  }
  EXPECT_THAT(host_.DebugOutput(),
              ElementsAre(u"write lock _skarlund_user_dic_mutex: held by another process for "
                          u"over a second; words wait until it is free"));
  EXPECT_TRUE(dictionary->ChangeUserWord("foo", 6, provider_));
  EXPECT_THAT(UserWords(*Open()), ElementsAre("cat/cat 4", "dog/dog 5", "foo/Foo 6"));
}

// The lock waits for an engine that ends first: its words are written as it goes.
TEST_F(WesternDictionaryTest, WordsWaitingForTheLockAreWrittenWhenTheDictionaryCloses) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"Foo 4\n"));
  auto dictionary = Open();
  {
    LockHolderProcess holder(u"_skarlund_user_dic_mutex");
    ASSERT_TRUE(holder.Held());
    EXPECT_FALSE(dictionary->AppendUserWord("cat", 4, provider_));
  }
  dictionary.reset();
  EXPECT_THAT(UserWords(*Open()), ElementsAre("cat/cat 4", "foo/Foo 4"));
}

// Where the lock can't be made at all (a file system without such locks), nothing is written
// unlocked, and a trace says why.
TEST_F(WesternDictionaryTest, AWriteLockThatCannotBeMadeRefusesTheWriteWithATrace) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"Foo 4\n"));
  WriteHostFile(".named-objects", "not a folder");
  const auto dictionary = Open();
  EXPECT_FALSE(dictionary->AppendUserWord("cat", 4, provider_));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"Foo 4\n"));
  ASSERT_FALSE(host_.DebugOutput().empty());
  EXPECT_TRUE(host_.DebugOutput().back().starts_with(u"write lock _skarlund_user_dic_mutex: can't be made"));
}

// A list that is no list at all is never rewritten from what happened to parse: it is kept whole
// beside a new, empty list.
TEST_F(WesternDictionaryTest, AListOfNeitherFormatIsSetAsideAndANewOneStarted) {
  WriteImage("word\t4\n");
  std::string damaged = Wide(u"cat 5\ndog 4\n");
  damaged[0] = '\x00';
  damaged[1] = '\xFD';
  WriteHostFile(kList, damaged);
  const auto dictionary = Open();
  EXPECT_EQ(ReadHostFile(std::string(kList) + ".damaged-1"), damaged);
  EXPECT_EQ(ReadHostFile(kList), "\xFF\xFE");
  EXPECT_TRUE(dictionary->UserListLoaded());
  EXPECT_THAT(host_.DebugOutput(), ElementsAre(u"\\Surfaces\\english\\user_dic.txt: not a word list; kept as "
                                               u"\\Surfaces\\english\\user_dic.txt.damaged-1"));
}

// A flipped byte of the mark puts none of the words out of use: they load, and the mark is mended.
TEST_F(WesternDictionaryTest, AListWithADamagedMarkIsReadAndItsMarkRewritten) {
  WriteImage("word\t4\n");
  std::string damaged = Wide(u"cat 5\ndog 4\n");
  damaged[1] = '\xFD';
  WriteHostFile(kList, damaged);
  const auto dictionary = Open();
  EXPECT_THAT(UserWords(*dictionary), ElementsAre("cat/cat 5", "dog/dog 4"));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"cat 5\ndog 4\n"));
  EXPECT_FALSE(std::filesystem::exists(Host(std::string(kList) + ".damaged-1")));
}

// Copies of lists damaged again and again: the newest few stay, the oldest go, and a new one is
// always possible, so the list in use is always one the next start reads.
TEST_F(WesternDictionaryTest, OnlyTheNewestDamagedCopiesAreKept) {
  WriteImage("word\t4\n");
  for (int n = 1; n < 1000; ++n) WriteHostFile(std::string(kList) + ".damaged-" + std::to_string(n), "old");
  WriteHostFile(std::string(kList) + ".damaged-1000", "newest");
  WriteHostFile(kList, std::string("\0\0x\0", 4));
  const auto dictionary = Open();
  EXPECT_EQ(ReadHostFile(std::string(kList) + ".damaged-1001"), std::string("\0\0x\0", 4));
  EXPECT_EQ(ReadHostFile(std::string(kList) + ".damaged-1000"), "newest");
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Host("Surfaces/english")))
    kept += entry.path().filename().string().starts_with("user_dic.txt.damaged-");
  EXPECT_EQ(kept, 10);
  EXPECT_FALSE(std::filesystem::exists(Host(std::string(kList) + ".damaged-1")));
  ASSERT_TRUE(dictionary->AppendUserWord("cat", 3, provider_));
  EXPECT_THAT(UserWords(*Open()), ElementsAre("cat/cat 3"));
}

// A damaged character map that codes a letter one way and does not decode it back: a rewrite
// keeps the user's words with their own letters, as lines it could not use.
TEST_F(WesternDictionaryTest, ARewriteNeverStoresWordsAChangedCodingWouldNotGiveBack) {
  struct OneWayCoding : TestCodingProvider {
    char16_t EncodeChar(char16_t c) override { return c == u'b' ? 0x9A : TestCodingProvider::EncodeChar(c); }
  } coding;
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"qzxab 4\ncat 3\n"));
  WesternDictionary dictionary;
  dictionary.LoadDictionaries(ImagePathOf(kFolder), UserListPathOf(kFolder), coding);
  ASSERT_TRUE(dictionary.ChangeUserWord("cat", 5, coding));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"cat 5\nqzxab 4\n"));
}

// Lines this engine can't read (a damaged line, a letter its surface lacks, a word of the image)
// go back into the list as they stand when it is rewritten.
TEST_F(WesternDictionaryTest, ARewriteCarriesOverTheLinesItCouldNotRead) {
  WriteImage("hello\t4\n");
  WriteHostFile(kList, Wide(u"one 1\nNew York 4\nHello 6\n\u20ACuro 4\n"));
  const auto dictionary = Open();
  ASSERT_TRUE(dictionary->ChangeUserWord("one", 3, provider_));
  // The one tree word comes first, then the three left-out lines in their old order, including the
  // image word Hello.
  EXPECT_EQ(ReadHostFile(kList), Wide(u"one 3\nNew York 4\nHello 6\n\u20ACuro 4\n"));
}

// Only a last line that does not decode is torn and cut; one that lacks just its line feed (made by
// hand, or cut by a byte) is a word and is kept.
TEST_F(WesternDictionaryTest, AnAppendNeverJoinsALastLineAndCutsOnlyATornOne) {
  WriteImage("word\t4\n");
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {Wide(u"cat 4\nful"), Wide(u"cat 4\nful\ndog 5\n")},
      {Wide(u"cat 4\nful 3"), Wide(u"cat 4\nful 3\ndog 5\n")},
      {Wide(u"cat 4\nful") + "l", Wide(u"cat 4\nful\ndog 5\n")},  // half a unit
      {Wide(std::u16string(u"cat 4\nfu\0", 9)), Wide(u"cat 4\ndog 5\n")},
      {Wide(u"cat 4\nfull 3 x"), Wide(u"cat 4\ndog 5\n")},
      {Wide(u"cat"), Wide(u"cat\ndog 5\n")},
  };
  for (const auto& [before, after] : cases) {
    WriteHostFile(kList, before);
    ASSERT_TRUE(Open()->AppendUserWord("dog", 5, provider_));
    EXPECT_EQ(ReadHostFile(kList), after);
  }
  WriteHostFile(kList, Wide(u"cat 4\nful"));
  const auto dictionary = Open();
  ASSERT_TRUE(dictionary->AppendUserWord("dog", 5, provider_));
  EXPECT_THAT(UserWords(*Open()), ElementsAre("cat/cat 4", "dog/dog 5", "ful/ful 2"));
  WriteHostFile(kList, Wide(u"cat 4\ndog 5\n"));

  // A full disk part way through this append: the list is cut back to its whole lines.
  std::optional<FileSizeLimit> limit(std::in_place, ReadHostFile(kList).size() + 5);
  const bool appended = dictionary->AppendUserWord("longword", 5, provider_);
  limit.reset();
  EXPECT_FALSE(appended);
  EXPECT_EQ(ReadHostFile(kList), Wide(u"cat 4\ndog 5\n"));

  // Bytes of another format (a list not yet converted) are never taken for a torn line.
  WriteHostFile(kList, "cat 5\ndog");
  ASSERT_TRUE(AppendToUserFile(UserListPathOf(kFolder), UserListLine(u"emu", 3)));
  EXPECT_TRUE(ReadHostFile(kList).starts_with("cat 5\ndog"));
}

TEST_F(WesternDictionaryTest, TemporariesOfRewritesCutShortAreRemovedAtTheNextOpen) {
  WriteImage("word\t4\n");
  WriteHostFile(kList, Wide(u"cat 4\n"));
  WriteHostFile("Surfaces/english/.user_dic.txt.new-123-0", Wide(u"cat 4\n"));
  // A temporary that belongs to another file name; the cleanup must leave it alone.
  WriteHostFile("Surfaces/english/.other.new-1-0", "x");
  const auto dictionary = Open();
  EXPECT_FALSE(std::filesystem::exists(Host("Surfaces/english/.user_dic.txt.new-123-0")));
  EXPECT_TRUE(std::filesystem::exists(Host("Surfaces/english/.other.new-1-0")));
  EXPECT_EQ(ReadHostFile(kList), Wide(u"cat 4\n"));
}

}  // namespace
