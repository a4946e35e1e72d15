#include "engine/chinese/system_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <random>
#include <thread>

#include "engine/chinese/associations.h"
#include "engine/chinese/chinese_test_fixture.h"
#include "engine/chinese/chs_format.h"
#include "engine/chinese/dictionary_write_lock.h"
#include "engine/chinese/lattice_search.h"
#include "engine/chinese/priority_rewrite.h"
#include "engine/chinese/range_selection.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/sentence_lattice.h"
#include "engine/chinese/word_lookups.h"
#include "engine/chinese/word_order.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SystemDictionaryTest : public ChineseDictionaryTest {
 protected:
  void SetUp() override {
    ChineseDictionaryTest::SetUp();
    WriteImageOf("chinese", kSimplifiedTable);
    WriteImageOf("cht", kTraditionalTable);
    ASSERT_TRUE(Open());
  }

  std::uint16_t Syllable(const std::string& letters) const {
    const SyllableTable& table = dictionaries_.Tables().syllables;
    // Index 0 is left out of the search because 0 is the answer for a spelling that is not in the
    // table.
    for (std::uint16_t i = 1; i < table.count; ++i) {
      if (SyllableLetters(Store().Bytes(), table, i) == letters) return i;
    }
    return 0;
  }
  SystemDictionary& Store() const { return *dictionaries_.System(); }
  std::uint32_t NodeOf(std::initializer_list<const char*> syllables) const {
    std::uint32_t node = Store().RootNode();
    // Once a step finds no child the node stays 0, so a missing path gives 0 and not a node
    // further along.
    for (const char* letters : syllables) node = node ? Store().FindChild(node, Syllable(letters)) : 0;
    return node;
  }
  std::uint32_t EntryOf(std::initializer_list<const char*> syllables, std::u16string_view word) const {
    // The path has to exist, as the node is dereferenced without a check.
    return Store().FindEntry(*Store().Node(NodeOf(syllables)), word);
  }
  std::vector<std::u16string> Words(std::initializer_list<const char*> syllables) const {
    const SystemNode node = *Store().Node(NodeOf(syllables));
    std::vector<std::u16string> words;
    // The words come in the order stored in the image, which lets a test see how a list was
    // reordered.
    for (const std::uint32_t entry : WordEntryOffsets(Store().Bytes(), node)) {
      words.push_back(ReadWordEntry(Store().Bytes(), node, entry).characters);
    }
    return words;
  }
  // The context is all that is passed in: the dictionary is found through shared state, so an
  // image has to be open.
  static std::vector<std::u16string> AssociationsOf(std::u16string_view context) {
    std::vector<Candidate> found;
    CollectAssociations(found, context);
    std::vector<std::u16string> words;
    for (const Candidate& candidate : found) words.emplace_back(candidate.word.View());
    return words;
  }
  std::vector<std::uint16_t> Readings(char16_t c) const {
    return CharacterReadings(Store().Bytes(), dictionaries_.Tables().characters, c);
  }
};

TEST_F(SystemDictionaryTest, CharactersReadAsTheirSyllablesPreferredFirst) {
  EXPECT_THAT(Readings(u'中'), ElementsAre(Syllable("zhong")));
  // Two readings, and their order matters: the preferred one comes first.
  EXPECT_THAT(Readings(u'行'), ElementsAre(Syllable("xing"), Syllable("hang")));
  EXPECT_THAT(Readings(u'一'), IsEmpty());
  EXPECT_THAT(Readings(u'\u0100'), IsEmpty());
  // U+4DFF is the code point just before the CJK Unified Ideographs block, which starts at U+4E00.
  EXPECT_THAT(Readings(u'\u4DFF'), IsEmpty());
  EXPECT_THAT(Readings(u'\u9F98'), IsEmpty());
  // Latin letters: a one-letter syllable where there is one (none in this table), upper case folded.
  EXPECT_THAT(Readings(u'A'), ElementsAre(0));
  EXPECT_EQ(Readings(u'M'), Readings(u'm'));
}

TEST_F(SystemDictionaryTest, SyllablesWordsAndCharactersAreFoundAlongTheirReadings) {
  EXPECT_NE(NodeOf({"zhong", "guo", "ren"}), 0u);
  // Syllable order counts: zhong then guo is a path, guo then zhong is not.
  EXPECT_EQ(NodeOf({"guo", "zhong"}), 0u);
  EXPECT_EQ(Store().Depth(NodeOf({"zhong", "guo"})), 2);
  EXPECT_EQ(Store().Code(NodeOf({"zhong", "guo"})), Syllable("guo"));
  EXPECT_TRUE(Store().HasChildren(NodeOf({"zhong", "guo"})));
  EXPECT_FALSE(Store().HasChildren(NodeOf({"zhong", "guo", "ren"})));
  EXPECT_EQ(Store().FirstWord(NodeOf({"yin", "hang"})).View(), u"银行");
  // By use count (吗 妈 马), then 吗 kept off the top of the list.
  EXPECT_THAT(Words({"ma"}), ElementsAre(u"马", u"吗", u"妈"));

  EXPECT_TRUE(IsKnownChineseWord(u"中国"));
  EXPECT_TRUE(IsKnownChineseWord(u"中国人"));
  EXPECT_TRUE(IsKnownChineseWord(u"行"));
  EXPECT_TRUE(IsKnownChineseWord(u"银行"));
  EXPECT_FALSE(IsKnownChineseWord(u"中國"));
  EXPECT_FALSE(IsKnownChineseWord(u"国中"));
  EXPECT_FALSE(IsKnownChineseWord(u"中a"));
  EXPECT_FALSE(IsKnownChineseWord(u""));
  EXPECT_FALSE(IsChineseUserWord(u"中国"));

  // Opening the other image switches what the free lookup functions see: 中國 is now known and 中国 no
  // longer is.
  ASSERT_TRUE(Open("cht"));
  EXPECT_TRUE(IsKnownChineseWord(u"中國"));
  EXPECT_TRUE(IsKnownChineseWord(u"華"));
  EXPECT_FALSE(IsKnownChineseWord(u"中国"));
}

// Two keys spelling zhong and guo, then the last key's tail range: a syllable typed in part.
TEST_F(SystemDictionaryTest, TheLatticeSearchVisitsEverySpanAndCompletesTheLastSyllable) {
  struct Seen : WordVisitor {
    int VisitWords(const Visit& visit) override {
      visits.push_back(std::u16string(store->FirstWord(visit.node).View()) + u"/" +
                       std::u16string(visit.reading) + u"/" + static_cast<char16_t>(u'0' + visit.end) +
                       (visit.completion ? u"c" : u"") + (visit.abbreviated ? u"a" : u"") +
                       (visit.cell ? u"" : u"-"));
      return 0;
    }
    SystemDictionary* store = nullptr;
    std::vector<std::u16string> visits;
  } seen;
  seen.store = &Store();
  SentenceLattice lattice(2);
  lattice.flag = 1;
  lattice.Cell(0, 1).syllables = {Syllable("zhong")};
  lattice.Cell(1, 1).syllables = {Syllable("guo")};
  lattice.tailRanges[0][0] = LetterRange(Store().Bytes(), dictionaries_.Tables().syllables, 'x');
  lattice.tailRangeCount[0] = 1;
  SearchState().lattice = &lattice;
  const ScopedVisitor visiting(Store(), seen);
  EXPECT_FALSE(SearchFromStart(Store()));
  SearchState().lattice = nullptr;
  EXPECT_THAT(seen.visits, ElementsAre(u"中/Zhong/1a", u"中心/ZhongX/4c-", u"中国/ZhongGuo/2"));
}

TEST_F(SystemDictionaryTest, InitialsFindTheWordsTheyBegin) {
  struct Found : WordVisitor {
    int VisitWords(const Visit& visit) override {
      words.push_back(std::u16string(store->FirstWord(visit.node).View()) + u"/" +
                      std::u16string(visit.reading));
      return 0;
    }
    SystemDictionary* store = nullptr;
    std::vector<std::u16string> words;
  } found;
  found.store = &Store();
  SentenceLattice lattice(2);
  for (int key = 0; key < 2; ++key) {
    lattice.keyRanges[key][0] = LetterRange(Store().Bytes(), dictionaries_.Tables().syllables, "zg"[key]);
    lattice.keyRangeCount[key] = 1;
  }
  SearchState().lattice = &lattice;
  const ScopedVisitor visiting(Store(), found);
  InitialsSearch(Store());
  SearchState().lattice = nullptr;
  EXPECT_THAT(found.words, ElementsAre(u"中国/ZG"));
}

TEST_F(SystemDictionaryTest, PrioritiesAreRewrittenInPlaceAndSeenAfterReopening) {
  EXPECT_TRUE(SetChineseWordPriority(u"中心", 6));
  EXPECT_EQ(ChineseWordPriority(u"中心"), 6);
  // 心中 is not in the dictionary: setting its priority fails, and reading it gives 0.
  EXPECT_FALSE(SetChineseWordPriority(u"心中", 6));
  // A level above the top is cut to 7, as the check after reopening shows.
  EXPECT_TRUE(SetChineseWordPriority(u"行", 9));
  EXPECT_TRUE(RaiseChineseWordPriority(u"银行"));
  // The raised level is compared with itself across the reopening, so the test does not depend on
  // how far one raise goes.
  const int raised = ChineseWordPriority(u"银行");
  dictionaries_.Close();
  ASSERT_TRUE(Open());
  EXPECT_EQ(ChineseWordPriority(u"中心"), 6);
  EXPECT_EQ(ChineseWordPriority(u"行"), 7);
  EXPECT_EQ(ChineseWordPriority(u"银行"), raised);
  EXPECT_EQ(ChineseWordPriority(u"心中"), 0);
}

TEST_F(SystemDictionaryTest, APriorityIsNotWrittenWhileAnotherWriterHoldsTheLock) {
  // The first promise tells that the other thread has the lock, the second keeps it held until the
  // attempt below has returned. Without them the attempt could run before the lock was taken or
  // after it was released.
  std::promise<void> held;
  std::promise<void> done;
  std::thread writer([&] {
    const DictionaryWriteLock lock;
    held.set_value();
    done.get_future().wait();
  });
  held.get_future().wait();
  // The call reports success although nothing is written, which the check after the join confirms.
  // A fatal assertion here would leave the test with the thread still joinable, and destroying
  // such a thread ends the process.
  EXPECT_TRUE(SetChineseWordPriority(u"中心", 6));
  done.set_value();
  writer.join();
  EXPECT_NE(ChineseWordPriority(u"中心"), 6);
  EXPECT_TRUE(SetChineseWordPriority(u"中心", 6));
  EXPECT_EQ(ChineseWordPriority(u"中心"), 6);
}

// The high half of the byte is the level and the low half the use count. A level below 3 jumps to
// 0x30 and loses its count. From level 3 the second use lifts the word to 0x40. A single character
// goes on from 0x42 to 0x50, while a two-character word counts on within level 4 and stops at
// 0x4F.
TEST(RaisedPriority, ClimbsByUseUpToItsTopLevel) {
  struct Case {
    std::uint8_t before;
    int depth;
    std::uint8_t after;
  };
  for (const Case& c : {Case{0x00, 1, 0x30}, Case{0x2F, 1, 0x30}, Case{0x30, 1, 0x31}, Case{0x31, 1, 0x40},
                        Case{0x41, 1, 0x42}, Case{0x42, 1, 0x50}, Case{0x5E, 1, 0x5F}, Case{0x7F, 1, 0x7F},
                        Case{0x31, 2, 0x40}, Case{0x42, 2, 0x43}, Case{0x4F, 2, 0x4F}, Case{0x10, 3, 0x30}}) {
    EXPECT_EQ(RaisedPriority(c.before, c.depth), c.after)
        << std::hex << int{c.before} << " depth " << c.depth;
  }
  // The level is cut to 7 and the use count starts at zero.
  EXPECT_EQ(PriorityWithLevel(9), 0x70);
}

TEST(OrderWordEntries, KeepsQuestionAndSentenceParticlesOffTheTop) {
  const auto order = [](std::vector<std::pair<std::uint8_t, char16_t>> list) {
    std::vector<WordEntry> entries;
    for (const auto& [priority, c] : list) entries.push_back({priority, std::u16string(1, c)});
    OrderWordEntries(1, entries);
    std::u16string characters;
    for (const WordEntry& entry : entries) characters += entry.characters;
    return characters;
  };
  // By priority alone the order would be 吗妈马. To keep 吗 off the top, the third word comes forward,
  // not the second. With two words the second one does, and with 嘛 in second place the list stays
  // in plain priority order.
  EXPECT_EQ(order({{0x50, u'马'}, {0x70, u'吗'}, {0x60, u'妈'}}), u"马吗妈");
  EXPECT_EQ(order({{0x70, u'吗'}, {0x60, u'妈'}}), u"妈吗");
  EXPECT_EQ(order({{0x70, u'吗'}, {0x60, u'嘛'}, {0x50, u'妈'}}), u"吗嘛妈");
  EXPECT_EQ(order({{0x70, u'呢'}, {0x60, u'你'}}), u"你呢");
  // Equal priorities: the higher character first.
  EXPECT_EQ(order({{0x50, u'一'}, {0x50, u'丁'}}), u"丁一");
}

TEST_F(SystemDictionaryTest, ALevelBelowTheFirstGroupEmptiesItAndKeepsTheChildTable) {
  const std::uint32_t node = NodeOf({"zhong", "guo"});
  // Saved before the change, because the byte beside the group bits must come through it
  // untouched.
  const std::uint8_t byte2 = *Store().Bytes().U8(node + 2);
  EXPECT_TRUE(SetChineseWordPriority(u"中国", 2));
  EXPECT_EQ(*Store().Bytes().U8(node + 3) & chs::kGroupMask, 0);
  EXPECT_EQ(*Store().Bytes().U8(node + 2), byte2);
  // 中国人 is reached through the child table of 中国, so finding it shows that the table survived.
  EXPECT_TRUE(IsKnownChineseWord(u"中国人"));
}

TEST_F(SystemDictionaryTest, TheWordListIsReorderedAfterAPriorityChange) {
  EXPECT_TRUE(SetChineseWordPriority(u"马", 7));
  EXPECT_TRUE(SetChineseWordPriority(u"妈", 3));
  EXPECT_TRUE(SetChineseWordPriority(u"吗", 5));
  // Levels 7, 5 and 3 give this order directly.
  EXPECT_THAT(Words({"ma"}), ElementsAre(u"马", u"吗", u"妈"));
  // 吗 now has the same level as 马 and still does not take the top.
  EXPECT_TRUE(SetChineseWordPriority(u"吗", 7));
  EXPECT_THAT(Words({"ma"}), ElementsAre(u"马", u"吗", u"妈"));
}

TEST_F(SystemDictionaryTest, AssociationsContinueTheWordByLevel) {
  // The levels are set here so that the expected order rests on them and not on the table's own
  // numbers; if one cannot be set, the test stops.
  ASSERT_TRUE(SetChineseWordPriority(u"中心", 7));
  ASSERT_TRUE(SetChineseWordPriority(u"中国", 5));
  ASSERT_TRUE(SetChineseWordPriority(u"中华", 4));
  ASSERT_TRUE(SetChineseWordPriority(u"中国人", 1));
  // Only the rest of the word is returned, by level 7, 5, 4 and 1. The two-character rest 国人 comes
  // from a node one step deeper.
  EXPECT_THAT(AssociationsOf(u"中"), ElementsAre(u"心", u"国", u"华", u"国人"));
  EXPECT_THAT(AssociationsOf(u"中国"), ElementsAre(u"人"));
  EXPECT_THAT(AssociationsOf(u""), IsEmpty());
}

// Damaged child offsets: the first child of 中 pointing back at the root, one of 银 beyond the
// file. Searches end where the damage is, without looping or reading outside the file.
TEST_F(SystemDictionaryTest, DamagedChildOffsetsEndTheSearchStep) {
  const std::uint32_t zhong = NodeOf({"zhong"});
  const std::uint32_t yin = NodeOf({"yin"});
  const DictionaryBytes& bytes = Store().Bytes();
  // The view is const, but the image bytes under it can be written. Each write replaces the 24-bit
  // offset of a first child.
  bytes.WriteU24(zhong + 4, chs::kSystemRoot);
  bytes.WriteU24(yin + 4, 0xFFFFFF);
  // 国 is lost, and 国人 with it because it lies below the damaged child, while the siblings 心 and 华
  // are still found. No levels were set in this test, so the order is left open.
  EXPECT_THAT(AssociationsOf(u"中"), ::testing::UnorderedElementsAre(u"心", u"华"));
  EXPECT_FALSE(IsKnownChineseWord(u"中国"));
  EXPECT_FALSE(IsKnownChineseWord(u"银行"));
  EXPECT_TRUE(IsKnownChineseWord(u"中"));
  // This word starts at another child of the root and does not touch the damage.
  EXPECT_TRUE(IsKnownChineseWord(u"人心"));
}

TEST(SelectChildrenInRanges, TakesExactlyTheChildrenInTheRanges) {
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint16_t> codes;
    for (std::uint16_t code = 1; code < 120; ++code) {
      if (random() % 3 == 0) codes.push_back(code);
    }
    std::vector<SyllableRange> ranges;
    // The ranges come out ascending and without overlap, 1 to 10 codes long. They may touch, and
    // the last one may reach past the highest code.
    for (std::uint16_t start = 1; start < 120;) {
      const std::uint16_t last = static_cast<std::uint16_t>(start + random() % 10);
      if (random() % 2 == 0) ranges.push_back({start, last});
      start = static_cast<std::uint16_t>(last + 1 + random() % 10);
    }
    std::vector<std::uint32_t> taken;
    SelectChildrenInRanges(
        static_cast<std::uint32_t>(codes.size()), ranges,
        [&](std::uint32_t position) -> std::optional<std::uint16_t> { return codes[position]; },
        [&](std::uint32_t position) { taken.push_back(position); });
    // The order in which children are taken is not part of the check, but a child taken twice
    // stays in the list and fails the comparison.
    std::sort(taken.begin(), taken.end());
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < codes.size(); ++i) {
      // The expected result tests each code against each range, with none of the shortcuts that a
      // search over sorted codes can use.
      if (std::any_of(ranges.begin(), ranges.end(),
                      [&](const SyllableRange& r) { return r.Holds(codes[i]); })) {
        expected.push_back(i);
      }
    }
    ASSERT_EQ(taken, expected) << "round " << round;
  }
}

}  // namespace
