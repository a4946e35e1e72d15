/*
 * Checks lookups, variant search and level changes on small images built from word lists, then
 * repeats the reads on damaged ones. The damage is made by cutting the bytes short, overwriting
 * single bytes or laying out tables by hand. Each test builds its own fixture, because promoting
 * and setting levels changes the image's bytes. The damage tests expect lost words or an early
 * stop, and the walks whose results are ignored are there only to be run through.
 */
#include "engine/western/image_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/western/image_walk.h"
#include "tools/dictbuild/image_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each line is a word, its level and optional fields: "v" with a mode for a variant, "n" with a
// priority for a continuation, "form" for a form and "low" for the low thirteen bits. "walk" has
// two entries of mode 1, so the tests can tell the first from a later one.
constexpr std::string_view kWords =
    "a\t7\nhe\t4\nhello\t6\nhelp\t3\n"
    "walk\t5\tv1:walked\tv3:walking\tv9:walker\tv1:walks\n"
    "zero\t0\tlow:4660\none\t1\nthree\t3\n"
    "dont\t5\tform:don't\tn3:know\n";

std::vector<std::string> WalkedWords(const ImageView& image) {
  std::vector<std::string> words;
  ForEachImageWord(image, [&](std::string_view key, const WordNode&) { words.emplace_back(key); });
  return words;
}

TEST(FindNode, FindsWholeWordsOnlyAcrossLeavesTailsAndInnerNodes) {
  ImageFixture image(kWords);
  const std::vector<std::pair<std::string, int>> found = {{"a", 7}, {"he", 4}, {"hello", 6}, {"help", 3}};
  for (const auto& [word, level] : found) {
    SCOPED_TRACE(word);
    const std::optional<WordNode> node = FindImageNode(image.View(), word);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Level(), level);
  }
  // "hell" is a path in the tree, but its node has the tail "o", so the path alone is no word.
  // "walks" exists only as a variant text, and the empty word walks no entry at all.
  for (const char* missing : {"", "h", "hel", "hell", "hellos", "helloo", "x", "ab", "walks"}) {
    SCOPED_TRACE(missing);
    EXPECT_FALSE(FindImageNode(image.View(), missing));
  }
}

TEST(FindNode, ReportsThePathAndDepthWalked) {
  ImageFixture image(kWords);
  std::string path;
  int depth = 0;
  ASSERT_TRUE(FindImageNode(image.View(), "hello", &path, &depth));
  // "hello" and "help" part at their fourth letter, so the leaf is reached after "hell" and the
  // last "o" is its tail, which the path leaves out.
  EXPECT_EQ(path, "hell");
  EXPECT_EQ(depth, 4);
  // "he" ends on an inner node that also has a child table, so path and word are the same.
  ASSERT_TRUE(FindImageNode(image.View(), "he", &path, &depth));
  EXPECT_EQ(path, "he");
  EXPECT_EQ(depth, 2);
}

TEST(FindNode, ReadsFormsAndContinuations) {
  ImageFixture image(kWords);
  const std::optional<WordNode> node = FindImageNode(image.View(), "dont");
  ASSERT_TRUE(node);
  EXPECT_THAT(std::vector<std::string_view>(node->Forms().begin(), node->Forms().end()),
              ElementsAre("don't"));
  ASSERT_TRUE(node->ContinuationBlock());
  EXPECT_FALSE(node->VariantBlock());
  const TaggedText next = *node->ContinuationBlock()->begin();
  EXPECT_EQ(next.tag, 3);
  EXPECT_EQ(next.text, "know");
}

TEST(GetVariant, TakesTheFirstEntryOfTheMode) {
  ImageFixture image(kWords);
  EXPECT_EQ(FindImageVariant(image.View(), "walk", 1), "walked");
  EXPECT_EQ(FindImageVariant(image.View(), "walk", 3), "walking");
  EXPECT_EQ(FindImageVariant(image.View(), "walk", 9), "walker");
  // The three empty answers have different causes: no entry of mode 2, no variant block, and no
  // such word.
  EXPECT_EQ(FindImageVariant(image.View(), "walk", 2), "");
  EXPECT_EQ(FindImageVariant(image.View(), "dont", 1), "");
  EXPECT_EQ(FindImageVariant(image.View(), "wal", 1), "");
}

TEST(PromoteLevel, RaisesZeroToOneAndOneToThreeOnly) {
  ImageFixture image(kWords);
  struct Step {
    const char* word;
    bool changed;
    int level;
  };
  // The steps share one image and depend on their order: "zero" goes from 0 to 1, then to 3, and
  // then stays. Level -1 marks a word that is not found.
  for (const Step& step : {Step{"zero", true, 1}, Step{"zero", true, 3}, Step{"zero", false, 3},
                           Step{"one", true, 3}, Step{"a", false, 7}, Step{"absent", false, -1}}) {
    SCOPED_TRACE(step.word);
    EXPECT_EQ(PromoteImageLevel(image.View(), step.word), step.changed);
    const std::optional<WordNode> node = FindImageNode(image.View(), step.word);
    EXPECT_EQ(node ? node->Level() : -1, step.level);
  }
  EXPECT_EQ(FindImageNode(image.View(), "zero")->Value() & 0x1FFF, 4660) << "the low bits stay";
}

TEST(SetImageLevel, ClampsAndKeepsTheLowBits) {
  ImageFixture image(kWords);
  // Without the clamp, three bits would keep 1 of 9 and 4 of 300.
  for (const auto& [asked, stored] : std::vector<std::pair<int, int>>{{5, 5}, {9, 7}, {-1, 0}, {300, 7}}) {
    ASSERT_TRUE(SetImageLevel(image.View(), "zero", asked));
    const std::optional<WordNode> node = FindImageNode(image.View(), "zero");
    EXPECT_EQ(node->Level(), stored);
    EXPECT_EQ(node->Value() & 0x1FFF, 4660);
  }
  EXPECT_FALSE(SetImageLevel(image.View(), "zer", 5));
}

TEST(DamagedImage, EveryTruncationReadsInsideTheImage) {
  const ImageFixture whole(kWords);
  const std::vector<std::string> all = WalkedWords(ImageFixture(kWords).View());
  // Every length from 0 to one byte short is tried, and each must lose at least one word. The cut
  // image owns its bytes, so promoting levels in it leaves the whole one as it was.
  for (std::size_t size = 0; size < whole.bytes.size(); ++size) {
    ImageFixture cut(std::vector<std::uint8_t>(whole.bytes.begin(), whole.bytes.begin() + size));
    EXPECT_LT(WalkedWords(cut.View()).size(), all.size());
    for (const std::string& word : all) {
      FindImageNode(cut.View(), word);
      FindImageVariant(cut.View(), word, 1);
      PromoteImageLevel(cut.View(), word);
    }
  }
}

struct Damage {
  const char* name;
  std::size_t offset;
  std::uint8_t byte;
  const char* lost;  // a word that can no longer be found
};

TEST(DamagedImage, CorruptBytesLoseWordsNotTheProcess) {
  // Offsets in the image of "a he hello help": root count 0, entry "h" at 5, table of "hel" at 25,
  // leaf "hello" at 34 (tail from 37).
  const std::vector<Damage> damages = {
      {"negative root count", 0, 0x80, "a"},     {"zero root count", 0, 0x00, "a"},
      {"root count past the end", 0, 0x7F, "a"}, {"target past the end", 8, 0xFF, "he"},
      {"unterminated tail", 38, 'x', "hello"},   {"child table count negative", 25, 0xFF, "help"},
  };
  // As a signed byte, 0x80 is -128 and 0xFF is -1, both below the smallest count of 1. A root
  // count of 127 would need 1 + 127 * 4 = 509 bytes. Byte 8 holds bits 8..15 of the distance of
  // "h", so 0xFF there moves the target at least 65280 bytes on.
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    ImageFixture image("a\t7\nhe\t4\nhello\t6\nhelp\t3\n");
    image.bytes[damage.offset] = damage.byte;
    // Byte 38 was the tail's terminator; cutting right after it makes sure no later zero byte can
    // end the string instead.
    if (damage.offset == 38) image.bytes.resize(39);
    EXPECT_FALSE(FindImageNode(image.View(), damage.lost));
    WalkedWords(image.View());
  }
}

TEST(DamagedImage, BlocksMustStayInsideTheImage) {
  const std::string source = "dont\t5\tv1:donts\tn3:know\n";
  for (const std::uint8_t length : {0x00, 0x01, 0xFF}) {
    ImageFixture image(source);
    // The two blocks end the image: "donts" takes 2 + 1 + 5 + 1 = 9 bytes and "know" 2 + 1 + 4 + 1
    // = 8, so the variant block starts 17 bytes before the end.
    const std::size_t variantBlock = image.bytes.size() - 17;
    ASSERT_EQ(image.bytes[variantBlock], 9);
    image.bytes[variantBlock] = length;
    // Both length bytes are set, giving 0, 257 and 65535: one too short for the block's own
    // header, two longer than the 17 bytes left. The whole node is then refused, not just its
    // block.
    image.bytes[variantBlock + 1] = length;
    EXPECT_FALSE(FindImageNode(image.View(), "dont")) << int(length);
  }
}

TEST(DamagedImage, SharedTablesCannotMakeTheWalkRunAway) {
  // Sixty tables of two entries, each entry pointing to the next table: 2^60 paths.
  std::vector<std::uint8_t> bytes;
  for (int table = 0; table < 60; ++table) {
    // Entries at +1 and +5 both target +12, the next table; their word node follows it.
    bytes.insert(bytes.end(), {0x02, 'a', 0x03, 0x0B, 0x00, 'b', 0x03, 0x07, 0x00, 0x00, 0x20, 0x00});
  }
  bytes.insert(bytes.end(), {0x01, 'c', 0x02, 0x04, 0x00, 0x00, 0x20, 0x00});
  ImageFixture image(std::move(bytes));
  std::size_t visits = 0;
  // The walk must give up and return false after fewer than 1000 visits instead of following every
  // path.
  EXPECT_FALSE(ForEachImageWord(image.View(), [&](std::string_view, const WordNode&) { ++visits; }));
  EXPECT_LT(visits, 1000u);
}

TEST(DamagedImage, AnEmptyImageHoldsNoWords) {
  ImageFixture image(std::vector<std::uint8_t>{});
  EXPECT_FALSE(FindImageNode(image.View(), "a"));
  EXPECT_THAT(WalkedWords(image.View()), IsEmpty());
}

}  // namespace
