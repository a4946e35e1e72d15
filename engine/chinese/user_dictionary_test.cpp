/*
 * Tests the user dictionary on files built byte by byte, so that single links can be damaged on
 * purpose. UserFile lays out nodes and blocks and returns their offsets, which stay valid in the
 * opened dictionary because the same bytes are written to disk. A test builds the file, overwrites
 * links with Put24, opens it through the fixture, and then checks both what the store answers and
 * what the bytes hold afterwards. Repairs are off unless a test turns them on, and a mend happens
 * only when a walk meets the link, so the call that walks must come before the check of the bytes.
 */
#include "engine/chinese/user_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/chinese/chinese_test_fixture.h"
#include "engine/chinese/chs_format.h"
#include "engine/chinese/word_lookups.h"

namespace {

// A user dictionary laid out by hand: nodes and word blocks appended in the order they are added.
class UserFile {
 public:
  // All bytes start at 0, so each new node and block already has empty links. Nothing here grows
  // the buffer: a test's layout must fit in kNewUserFileSize.
  UserFile() : bytes_(chs::kNewUserFileSize, 0) { Put24(0, chs::kUserHeaderSize); }

  // Appends a new node even when the parent already has a child with this code, so a test can
  // build duplicate siblings.
  std::uint32_t AddNode(std::uint16_t code, std::uint32_t parent) {
    const std::uint32_t node = Append(chs::kUserNodeSize);
    const int depth = parent == chs::kUserRoot ? 1 : Depth(parent) + 1;
    Put16(node, static_cast<std::uint16_t>(depth << chs::kUserDepthShift | code));
    Put24(node + 11, parent);
    // The old last child must be read before its link is replaced below: the new node hangs on
    // that child's sibling link, or on the parent's first-child link when there was none.
    const std::uint32_t last = Get24(parent + 5);
    Put24(last ? last + 8 : parent + 2, node);
    Put24(parent + 5, node);
    return node;
  }
  std::uint32_t AddPath(std::initializer_list<std::uint16_t> codes) {
    std::uint32_t node = chs::kUserRoot;
    for (const std::uint16_t code : codes) node = AddNode(code, node);
    return node;
  }
  // The word's length must equal the node's depth, since the store derives the block size from the
  // depth.
  std::uint32_t AddBlock(std::uint32_t node, std::u16string_view word) {
    const std::uint32_t block = Append(2 * word.size() + 3);
    for (std::size_t i = 0; i < word.size(); ++i) Put16(block + 2 * i, word[i]);
    // link is the position of a link field, not of a block: it starts at the node's first-block
    // link and moves to the one behind each block's characters until it finds an empty one.
    std::uint32_t link = node + 14;
    while (Get24(link) != 0) link = Get24(link) + static_cast<std::uint32_t>(2 * word.size());
    Put24(link, block);
    return block;
  }
  void Put16(std::size_t at, std::uint16_t value) {
    bytes_[at] = static_cast<char>(value);
    bytes_[at + 1] = static_cast<char>(value >> 8);
  }
  // Lowest byte first: 0x8000 is stored as 00 80 00.
  void Put24(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 3; ++i) bytes_[at + i] = static_cast<char>(value >> (8 * i));
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::uint32_t Get24(std::size_t at) const {
    // The casts stop a byte of 0x80 or more from being sign-extended where char is signed.
    return static_cast<std::uint8_t>(bytes_[at]) | static_cast<std::uint8_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes_[at + 2]) << 16;
  }
  int Depth(std::uint32_t node) const {
    return (static_cast<std::uint8_t>(bytes_[node]) | static_cast<std::uint8_t>(bytes_[node + 1]) << 8) >>
           chs::kUserDepthShift;
  }
  // Rewrites the used size in bytes 0 to 2, so a test that damages that field must do it after its
  // last AddNode or AddBlock.
  std::uint32_t Append(std::size_t size) {
    const std::uint32_t at = used_;
    used_ += static_cast<std::uint32_t>(size);
    Put24(0, used_);
    return at;
  }

  std::string bytes_;
  std::uint32_t used_ = chs::kUserHeaderSize;
};

class UserDictionaryTest : public ChineseDictionaryTest {
 protected:
  void SetUp() override {
    ChineseDictionaryTest::SetUp();
    WriteImageOf("chinese", kSimplifiedTable);
  }
  // The codes come from a model of the same table as the image written in SetUp, so both number
  // the syllables alike.
  std::uint16_t Syllable(const std::string& letters) const { return model_.SyllableIndex(letters); }
  void OpenWith(const UserFile& file) {
    WriteHostFile("Surfaces/chinese/chs_user_dic.bin", file.Bytes());
    ASSERT_TRUE(Open());
    ASSERT_NE(dictionaries_.User(), nullptr);
  }
  UserDictionary& User() const { return *dictionaries_.User(); }
  // Also reads a block's next link, given the block's offset and twice its word length as the
  // field.
  std::uint32_t Link(std::uint32_t node, int field) const { return *User().Bytes().U24(node + field); }

  const ChsModel model_ = BuildChsModel(ParseReadingTable(kSimplifiedTable), {});
};

TEST_F(UserDictionaryTest, AUserWordIsKnownBeforeTheSystemDictionaryIsAsked) {
  UserFile file;
  file.AddBlock(file.AddPath({Syllable("guo"), Syllable("xin")}), u"国心");
  OpenWith(file);
  EXPECT_TRUE(IsChineseUserWord(u"国心"));
  EXPECT_TRUE(IsKnownChineseWord(u"国心"));
  EXPECT_EQ(ChineseWordPriority(u"国心"), 0);
  EXPECT_FALSE(IsChineseUserWord(u"中国"));
  EXPECT_TRUE(IsKnownChineseWord(u"中国"));
  // A lookup's visitor lives on its stack: a walk after the lookups returned must not reach it.
  EXPECT_EQ(User().Visitor(), nullptr);
  // Both stores are checked because the known-word lookups above may go on from the user words to
  // the system ones.
  EXPECT_EQ(dictionaries_.System()->Visitor(), nullptr);
  User().Walk(User().RootNode(), 0, 40);
}

TEST_F(UserDictionaryTest, AChildLinkBeyondTheUsedSizeIsCutOnFirstUse) {
  UserFile file;
  const std::uint32_t zhong = file.AddPath({Syllable("zhong")});
  file.Put24(zhong + 2, 0x8000);
  OpenWith(file);
  User().AllowRepairs(true);
  // HasChildren goes through FirstChild, which rejects 0x8000 and writes the 0 that the next line
  // reads.
  EXPECT_FALSE(User().HasChildren(zhong));
  EXPECT_EQ(Link(zhong, 2), 0u);
}

// A sibling link to its own node would make every walk of the chain loop.
TEST_F(UserDictionaryTest, ASiblingLinkToItselfIsCutAndTheParentsLastChildMended) {
  UserFile file;
  const std::uint32_t zhong = file.AddPath({Syllable("zhong")});
  const std::uint32_t guo = file.AddNode(Syllable("guo"), zhong);
  const std::uint32_t xin = file.AddNode(Syllable("xin"), zhong);
  // guo is the first child and xin the second, so this loop hides xin from the chain.
  file.Put24(guo + 8, guo);
  file.Put24(zhong + 5, xin + 100000);
  OpenWith(file);
  User().AllowRepairs(true);
  // Searching for xin makes the walk pass guo and follow its bad link. The cut loses xin, so the
  // search fails, and the same step overwrites the damaged last-child link of zhong with guo.
  EXPECT_EQ(User().FindChild(zhong, Syllable("xin")), 0u);
  EXPECT_EQ(Link(guo, 8), 0u);
  EXPECT_EQ(Link(zhong, 5), guo);
  EXPECT_EQ(User().LastChild(zhong), guo);
}

TEST_F(UserDictionaryTest, AChildWithoutAValidParentLinkIsRelinked) {
  UserFile file;
  const std::uint32_t zhong = file.AddPath({Syllable("zhong")});
  const std::uint32_t guo = file.AddNode(Syllable("guo"), zhong);
  file.Put24(guo + 11, 0);
  OpenWith(file);
  User().AllowRepairs(true);
  // Must run before Parent, which reports a bad link but doesn't mend it; FirstChild writes zhong
  // into guo.
  EXPECT_EQ(User().FirstChild(zhong), guo);
  EXPECT_EQ(User().Parent(guo), zhong);
}

TEST_F(UserDictionaryTest, DeletedBlocksStayInTheChainAndAreSkipped) {
  UserFile file;
  const std::uint32_t node = file.AddPath({Syllable("guo"), Syllable("xin")});
  // Built by length, because a literal of zeros would convert to an empty view.
  file.AddBlock(node, std::u16string(2, u'\0'));
  file.AddBlock(node, std::u16string(2, u'\0'));
  file.AddBlock(node, u"国心");
  OpenWith(file);
  EXPECT_EQ(User().FirstWord(node).View(), u"国心");
  EXPECT_TRUE(IsChineseUserWord(u"国心"));
}

TEST_F(UserDictionaryTest, ABlockStartingWithZeroThatIsNotDeletedIsCutFromTheChain) {
  UserFile file;
  const std::uint32_t node = file.AddPath({Syllable("guo"), Syllable("xin")});
  const std::uint32_t first = file.AddBlock(node, u"国心");
  file.AddBlock(node, std::u16string({u'\0', u'心'}));
  OpenWith(file);
  User().AllowRepairs(true);
  int blocks = 0;
  // The visitor returns true each time, so the count stops at 1 because the chain was cut, not
  // because the visitor ended it.
  User().ForEachBlock(node, [&](std::uint32_t) { return ++blocks > 0; });
  EXPECT_EQ(blocks, 1);
  // Two characters take 4 bytes, so the link of the first block is at its byte 4.
  EXPECT_EQ(Link(first, 4), 0u);
}

// A reader's view may be older than the file, so what looks damaged to it is only read as cut:
// the file keeps every byte until a writer, with the whole file mapped, proves the damage.
TEST_F(UserDictionaryTest, AReaderNeverWritesWhatItFindsDamaged) {
  UserFile file;
  const std::uint32_t zhong = file.AddPath({Syllable("zhong")});
  const std::uint32_t guo = file.AddNode(Syllable("guo"), zhong);
  const std::uint32_t xin = file.AddNode(Syllable("xin"), zhong);
  // One damaged link of each kind: first child, next sibling, parent and first block. AllowRepairs
  // is not called, so SetLink must leave them all in place.
  file.Put24(zhong + 2, 0x8000);
  file.Put24(guo + 8, guo);
  file.Put24(xin + 11, 0);
  file.Put24(zhong + 14, 0x9000);
  OpenWith(file);
  EXPECT_FALSE(User().HasChildren(zhong));
  EXPECT_EQ(User().FirstWordEntry(zhong), 0u);
  EXPECT_EQ(User().FirstChild(guo), 0u);
  EXPECT_EQ(User().NextSibling(guo), 0u);
  EXPECT_FALSE(IsChineseUserWord(u"中国"));
  const std::uint8_t* base = User().Bytes().Base();
  // Compares the whole mapping, so a stray write anywhere would show, not just one in the damaged
  // links.
  EXPECT_EQ(std::string(base, base + User().Bytes().Size()), file.Bytes());
}

// The same word may be stored twice, or under two readings of a character: deleting it deletes
// every copy, so it does not come back.
TEST_F(UserDictionaryTest, DeletingAWordDeletesEveryCopy) {
  UserFile file;
  const std::uint32_t hang = file.AddPath({Syllable("ren"), Syllable("hang")});
  // AddPath starts at the root again, so there are now two nodes for ren, and FindChild would
  // return only the first. The copy under xing is found only by a search that tries both.
  const std::uint32_t xing = file.AddPath({Syllable("ren"), Syllable("xing")});
  file.AddBlock(hang, u"人行");
  file.AddBlock(hang, u"人行");
  file.AddBlock(xing, u"人行");
  file.AddBlock(xing, u"人马");
  OpenWith(file);
  ASSERT_TRUE(IsChineseUserWord(u"人行"));
  EXPECT_TRUE(DeleteChineseUserWord(u"人行"));
  EXPECT_FALSE(IsChineseUserWord(u"人行"));
  // With each copy gone there is nothing left to delete, which the second call reports as false.
  EXPECT_FALSE(DeleteChineseUserWord(u"人行"));
}

TEST_F(UserDictionaryTest, AUsedSizeBeyondTheFileReadsOnlyWhatIsThere) {
  UserFile file;
  file.AddBlock(file.AddPath({Syllable("guo"), Syllable("xin")}), u"国心");
  // Comes after the last append, which would have written the true used size back.
  file.Put24(0, 0xFFFFFF);
  WriteHostFile("Surfaces/chinese/chs_user_dic.bin", file.Bytes().substr(0, 60));
  ASSERT_TRUE(Open());
  // Limit takes the smaller of the used size and the mapped size: of 0xFFFFFF and 60, 60.
  EXPECT_EQ(dictionaries_.User()->Limit(), 60u);
  EXPECT_FALSE(IsChineseUserWord(u"国心"));
}

}  // namespace
