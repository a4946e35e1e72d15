#include "engine/chinese/user_dictionary_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/chinese/chinese_test_fixture.h"
#include "engine/chinese/chs_format.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/word_lookups.h"
#include "platform/locks/locks.h"
#include "platform/testing/lock_holder_process.h"
#include "platform/text/utf16.h"

namespace {

constexpr char kUserFile[] = "Surfaces/chinese/chs_user_dic.bin";

class UserDictionaryWriterTest : public ChineseDictionaryTest {
 protected:
  void SetUp() override {
    ChineseDictionaryTest::SetUp();
    WriteImageOf("chinese", kSimplifiedTable);
  }
  void TearDown() override { SearchState() = {}; }

  void OpenWithUsedSize(std::uint32_t used) {
    std::string bytes(chs::kNewUserFileSize, '\0');
    for (int i = 0; i < 3; ++i) bytes[i] = static_cast<char>(used >> (8 * i));
    WriteHostFile(kUserFile, bytes);
    ASSERT_TRUE(Open());
  }
  DictionaryFile& File() const { return *dictionaries_.UserFile(); }
  UserDictionary& User() const { return *dictionaries_.User(); }
  std::uint32_t Used() const { return File().bytes.U24(0).value_or(0); }
  bool Learn(std::u16string_view word, std::u16string reading) {
    return LearnChineseWord(File(), User(), word, std::move(reading));
  }
  std::uint16_t Syllable(const std::string& letters) const { return model_.SyllableIndex(letters); }
  // The node the syllables lead to from the root, 0 when the path is not there.
  std::uint32_t NodeOf(std::initializer_list<std::string> syllables) const {
    std::uint32_t node = User().RootNode();
    for (const std::string& letters : syllables) {
      node = User().FindChild(node, Syllable(letters));
      if (node == 0) return 0;
    }
    return node;
  }
  std::vector<std::u16string> WordsAt(std::uint32_t node) const {
    std::vector<std::u16string> words;
    User().ForEachBlock(node, [&](std::uint32_t block) {
      words.push_back(User().BlockCharacters(block, User().Depth(node)));
      return true;
    });
    return words;
  }

  const ChsModel model_ = BuildChsModel(ParseReadingTable(kSimplifiedTable), {});
};

TEST_F(UserDictionaryWriterTest, AReservationNearTheEndGrowsTheFileByOneStepOfZeros) {
  OpenWithUsedSize(65430);
  UserDictionaryWriter writer(File(), User());
  ASSERT_TRUE(writer.Prepare());
  EXPECT_EQ(writer.Reserve(17), 65430u);
  // The used size has moved before anything is written into the reserved bytes.
  EXPECT_EQ(Used(), 65447u);
  ASSERT_EQ(File().bytes.Size(), 131072u);
  EXPECT_EQ(Used(), 65447u);
  EXPECT_EQ(ReadHostFile(kUserFile).size(), 131072u);
  const std::uint8_t* base = File().bytes.Base();
  EXPECT_TRUE(std::all_of(base + 65536, base + 131072, [](std::uint8_t b) { return b == 0; }));
  // Away from the margin only the used size moves.
  EXPECT_EQ(writer.Reserve(17), 65447u);
  EXPECT_EQ(File().bytes.Size(), 131072u);
}

struct PathCase {
  const char* name;
  std::u16string word;
  std::u16string reading;
  std::vector<std::string> path;
  friend void PrintTo(const PathCase& row, std::ostream* out) { *out << row.name; }
};

class PathChoiceTest : public UserDictionaryWriterTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathChoiceTest, TheTypedLettersChooseEachCharactersReading) {
  OpenWithUsedSize(chs::kUserHeaderSize);
  const PathCase& row = GetParam();
  ASSERT_TRUE(Learn(row.word, row.reading));
  std::uint32_t node = User().RootNode();
  for (const std::string& letters : row.path) {
    node = User().FindChild(node, Syllable(letters));
    ASSERT_NE(node, 0u) << letters;
  }
  EXPECT_EQ(WordsAt(node), std::vector<std::u16string>{row.word});
  EXPECT_TRUE(IsChineseUserWord(row.word));
}

INSTANTIATE_TEST_SUITE_P(
    Readings, PathChoiceTest,
    ::testing::Values(PathCase{"Spelled", u"中国", u"zhongguo", {"zhong", "guo"}},
                      PathCase{"LastSyllableCut", u"中国", u"zhonggu", {"zhong", "guo"}},
                      PathCase{"Capitals", u"中国", u"ZhongGuo", {"zhong", "guo"}},
                      PathCase{"InitialsTakeFirstReadings", u"中国", u"zg", {"zhong", "guo"}},
                      PathCase{"SecondReadingTyped", u"银行", u"yinhang", {"yin", "hang"}},
                      PathCase{"FirstReadingTyped", u"银行", u"yinxing", {"yin", "xing"}},
                      PathCase{"InitialsOfAPolyphone", u"银行", u"yh", {"yin", "xing"}},
                      PathCase{"NoReadingTyped", u"人心", u"", {"ren", "xin"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDictionaryWriterTest, WordsOfOneNodeAreChainedInTheOrderAdded) {
  OpenWithUsedSize(chs::kUserHeaderSize);
  ASSERT_TRUE(Learn(u"中国", u"zhongguo"));
  ASSERT_TRUE(Learn(u"中国", u"zhongguo"));
  ASSERT_TRUE(Learn(u"中华", u"zhonghua"));
  EXPECT_EQ(WordsAt(NodeOf({"zhong", "guo"})), (std::vector<std::u16string>{u"中国", u"中国"}));
  EXPECT_EQ(WordsAt(NodeOf({"zhong", "hua"})), std::vector<std::u16string>{u"中华"});
  EXPECT_EQ(User().LastChild(NodeOf({"zhong"})), NodeOf({"zhong", "hua"}));
}

TEST_F(UserDictionaryWriterTest, AWordWithACharacterWithoutReadingsIsNotStored) {
  OpenWithUsedSize(chs::kUserHeaderSize);
  EXPECT_FALSE(Learn(u"中\u3400", u"zhong"));
  EXPECT_FALSE(Learn(u"", u""));
  EXPECT_EQ(Used(), chs::kUserHeaderSize);
}

// The path search ran out of typed letters at a fixed position once; a long word's reading must
// still be used up however many letters it has.
TEST_F(UserDictionaryWriterTest, AReadingOfMoreThan127LettersStillStoresTheWord) {
  OpenWithUsedSize(chs::kUserHeaderSize);
  const std::u16string word(26, u'中');
  std::u16string reading;
  for (int i = 0; i < 26; ++i) reading += u"zhong";
  ASSERT_GT(reading.size(), 127u);
  EXPECT_TRUE(Learn(word, reading));
  EXPECT_TRUE(IsChineseUserWord(word));
}

// A used size that is damaged (or was left behind by a writer cut short) is only mended when a
// word is written, and then past every byte in use: no word stored before is written over.
TEST_F(UserDictionaryWriterTest, ADamagedUsedSizeNeverLetsAWordOverwriteAnother) {
  const std::u16string before[] = {u"中国", u"中心", u"人心", u"银行"};
  for (const auto damage : {+[](std::uint32_t used) { return used / 2; }, +[](std::uint32_t) { return 0u; },
                            +[](std::uint32_t) { return 0x20000u; }}) {
    OpenWithUsedSize(chs::kUserHeaderSize);
    for (const std::u16string& word : before) ASSERT_TRUE(Learn(word, u""));
    const std::uint32_t used = Used();
    dictionaries_.Close();
    std::string bytes = ReadHostFile(kUserFile);
    for (int i = 0; i < 3; ++i) bytes[i] = static_cast<char>(damage(used) >> (8 * i));
    WriteHostFile(kUserFile, bytes);
    ASSERT_TRUE(Open());

    EXPECT_TRUE(Learn(u"中华", u"zhonghua"));
    EXPECT_GE(Used(), used);
    SCOPED_TRACE(damage(used));
    for (const std::u16string& word : before) EXPECT_TRUE(IsChineseUserWord(word)) << Utf16ToUtf8(word);
    EXPECT_TRUE(IsChineseUserWord(u"中华"));
    dictionaries_.Close();
  }
}

// The root's first-child link damaged (cut, or beyond the file) while its last-child link still
// names a child: a word added afterwards must hang where the next start looks for it.
TEST_F(UserDictionaryWriterTest, AWordAddedUnderADamagedRootIsFoundAtTheNextStart) {
  for (const std::uint32_t damagedLink : {0u, 0xFFFFFFu}) {
    OpenWithUsedSize(chs::kUserHeaderSize);
    ASSERT_TRUE(Learn(u"人心", u"renxin"));
    dictionaries_.Close();
    std::string bytes = ReadHostFile(kUserFile);
    for (int i = 0; i < 3; ++i) bytes[chs::kUserRoot + 2 + i] = static_cast<char>(damagedLink >> (8 * i));
    WriteHostFile(kUserFile, bytes);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Learn(u"中国", u"zhongguo"));
    dictionaries_.Close();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(IsChineseUserWord(u"中国")) << damagedLink;
    dictionaries_.Close();
  }
}

// A first-child link into the root's own bytes reads as a node of depth 1; writing the root's links
// would then rewrite that node, and words under it would be cut off. Such a link is damaged.
TEST_F(UserDictionaryWriterTest, ALinkIntoTheBytesOfItsOwnNodeIsDamaged) {
  const std::uint8_t bytes[] = {0x3B, 0,    0, 0, 0, 0x08, 0, 0, 0x0E, 0x04, 0, 0,   0,
                                0x01, 0x19, 0, 0, 0, 0,    0, 0, 0,    0,    0, 0x08};
  WriteHostFile(kUserFile, std::string(std::begin(bytes), std::end(bytes)));
  ASSERT_TRUE(Open());
  EXPECT_EQ(User().FirstChild(User().RootNode()), 0u);
  for (const std::u16string word : {u"中国", u"银行", u"中华"}) EXPECT_TRUE(Learn(word, u""));
  dictionaries_.Close();
  ASSERT_TRUE(Open());
  for (const std::u16string word : {u"中国", u"银行", u"中华"}) EXPECT_TRUE(IsChineseUserWord(word));
}

// Words added while another process keeps the lock are not answered stored; they wait and are
// written by the next add that has it.
TEST_F(UserDictionaryWriterTest, AWordIsNotWrittenWhileAnotherProcessHoldsTheLock) {
  OpenWithUsedSize(chs::kUserHeaderSize);
  {
    LockHolderProcess holder(u"_skarlund_chs_dic_usr_mutex");
    ASSERT_TRUE(holder.Held());
    EXPECT_FALSE(Learn(u"中国", u"zhongguo"));
    EXPECT_FALSE(Learn(u"银行", u"yinhang"));
    EXPECT_EQ(Used(), chs::kUserHeaderSize);
  }
  EXPECT_EQ(host_.DebugOutput().size(), 1u);
  EXPECT_TRUE(Learn(u"人心", u"renxin"));
  EXPECT_EQ(WordsAt(NodeOf({"yin", "hang"})), std::vector<std::u16string>{u"银行"});
  for (const std::u16string word : {u"中国", u"银行", u"人心"}) EXPECT_TRUE(IsChineseUserWord(word));
}

// Another process grew the file past this one's view: this one's word goes after the other's, and
// neither the other's word nor the file's new part is overwritten.
TEST_F(UserDictionaryWriterTest, WordsOfAProcessThatGrewTheFileSurviveTheNextWriter) {
  OpenWithUsedSize(65430);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(Learn(u"中国", u"zhongguo") && File().bytes.Size() == 131072 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(File().bytes.Size(), chs::kNewUserFileSize);

  EXPECT_TRUE(Learn(u"中心", u"zhongxin"));
  EXPECT_EQ(File().bytes.Size(), 131072u);
  EXPECT_TRUE(IsChineseUserWord(u"中国"));
  EXPECT_TRUE(IsChineseUserWord(u"中心"));
  EXPECT_EQ(ReadHostFile(kUserFile).size(), 131072u);
}

// A reader that mapped the file before another process grew it maps it anew and sees the other's
// words; it never cuts them as links beyond its own view.
TEST_F(UserDictionaryWriterTest, AReaderOfAnOlderViewKeepsTheWordsAnotherProcessAdded) {
  OpenWithUsedSize(65530);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(Learn(u"中国", u"zhongguo") && Learn(u"中心", u"zhongxin") ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(File().bytes.Size(), chs::kNewUserFileSize);

  dictionaries_.Publish();
  EXPECT_TRUE(IsChineseUserWord(u"中国"));
  EXPECT_TRUE(DeleteChineseUserWord(u"中心"));
  dictionaries_.Close();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(IsChineseUserWord(u"中国"));
  EXPECT_FALSE(IsChineseUserWord(u"中心"));
}

}  // namespace
