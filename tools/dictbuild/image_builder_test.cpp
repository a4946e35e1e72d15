/*
 * Builds small images from source text or from words made by hand and compares them with known
 * bytes, with their own dump, or with the message of the expected refusal. The first tests fix the
 * layout, the next ones the round trip through reader and verifier. Two tests then damage single
 * bytes to show that the verifier notices, and the last three push the builder past its limits.
 */
#include "tools/dictbuild/image_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/dictbuild/image_fixture.h"
#include "tools/dictbuild/image_verifier.h"
#include "tools/dictbuild/source_text.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

SourceWord Word(std::string key, int level) {
  SourceWord word;
  word.key = std::move(key);
  word.level = level;
  return word;
}

SourceWord WithForms(SourceWord word, std::vector<std::string> forms) {
  word.forms = std::move(forms);
  return word;
}

SourceWord WithContinuations(SourceWord word, std::vector<TaggedString> continuations) {
  word.continuations = std::move(continuations);
  return word;
}

// Four words that cover the shapes of a node: "a" and "help" are leaves without a tail, "hello" a
// leaf with one, and "he" a word that also has a table below it.
constexpr std::string_view kHello = "a\t7\nhe\t4\nhello\t6\nhelp\t3\n";

TEST(ImageBuilder, LaysOutTablesNodesAndLeafTailsByteForByte) {
  // Entry "h" stands at offset 5 with distance 7, so its table starts at 12, right behind node "a"
  // at 9 to 11. The level fills the top three bits of the value: 0xE0 is 7, 0x80 is 4.
  const std::vector<std::uint8_t> expected = {
      0x02, 0x61, 0x02, 0x08, 0x00, 0x68, 0x01, 0x07, 0x00, 0x00, 0xE0, 0x00,  // root, node "a"
      0x01, 0x65, 0x03, 0x04, 0x00,                                            // table of "h"
      0x01, 0x6C, 0x01, 0x07, 0x00, 0x00, 0x80, 0x00,                          // table of "he", node "he"
      0x02, 0x6C, 0x02, 0x08, 0x00, 0x70, 0x02, 0x09, 0x00,                    // table of "hel": two leaves
      0x00, 0xC0, 0x01, 0x6F, 0x00,                                            // "hell" + tail "o"
      0x00, 0x60, 0x00};                                                       // "help"
  EXPECT_THAT(ImageFixture(kHello).bytes, ElementsAreArray(expected));
}

TEST(ImageBuilder, WritesFormsVariantAndContinuationBlocks) {
  // "dong" makes "dont" a leaf without a tail, so its node is the last bytes of the image.
  const ImageFixture image("dong\t1\ndont\t5\tform:don't\tv1:donts\tn3:know\n");
  const std::vector<std::uint8_t> node = {0x00, 0xA0, 0xA2, 'd', 'o', 'n', '\'', 't', 0x00,
                                          0x09, 0x00, 0x01, 'd', 'o', 'n', 't',  's', 0x00,
                                          0x08, 0x00, 0x03, 'k', 'n', 'o', 'w',  0x00};
  // Without this the iterator below could start before the beginning of the image.
  ASSERT_GT(image.bytes.size(), node.size());
  EXPECT_THAT(std::vector<std::uint8_t>(image.bytes.end() - node.size(), image.bytes.end()),
              ElementsAreArray(node));
}

TEST(ImageBuilder, SameWordsInAnyOrderGiveTheSameBytes) {
  EXPECT_EQ(ImageFixture(kHello).bytes, ImageFixture("help\t3\nhello\t6\na\t7\nhe\t4\n").bytes);
}

// The words bring in shared prefixes, tails, several forms, low bits, both kinds of block and a
// byte above 0x7F. The dump goes through text again, so the writer and reader of the source format
// are tested along with the image.
TEST(ImageBuilder, DumpOfAnImageRebuildsItExactly) {
  ImageFixture image(
      "the\t7\tn5:cat\tn4:\\x01 "
      "sat\nthen\t6\tlow:4660\ncat\t5\tn4:sat\nwalk\t5\tv1:walked\tv2:walks\tv3:walking\n"
      "paris\t4\tform:Paris\nits\t6\tform:its\tform:it's\ncaf\\xE9\t3\n");
  const std::vector<SourceWord> words = ReadImageWords(image.View());
  EXPECT_EQ(words.size(), 7u);
  EXPECT_THAT(VerifyImage(image.View(), words), IsEmpty());
  EXPECT_EQ(BuildImage(ReadSourceText(WriteSourceText(words), "dump")), image.bytes);
}

TEST(ImageBuilder, VerifierReportsWhatAnImageLacksOrChanged) {
  const std::vector<SourceWord> words = ReadSourceText(kHello, "hello");
  ImageFixture image(kHello);
  image.bytes[10] = 0x20;  // level of "a": 7 -> 1
  std::vector<SourceWord> more = words;
  more.push_back(Word("zebra", 2));
  // Both expected messages come from the lookup of each given word. The walk adds problems of its
  // own for the same words, hence Contains and not an exact list.
  const std::vector<std::string> problems = VerifyImage(image.View(), more);
  EXPECT_THAT(problems, testing::Contains(HasSubstr("\"a\" at level 1 instead of 7")));
  EXPECT_THAT(problems, testing::Contains(HasSubstr("FindNode does not find \"zebra\"")));
}

TEST(ImageBuilder, VerifierReportsBrokenStructure) {
  ImageFixture image(kHello);
  // Byte 6 holds the flags of the entry at offset 5. The high distance bits in it are zero
  // already, so only the flags are lost and the target still lies inside the image.
  image.bytes[6] = 0x00;  // entry "h" leads nowhere
  EXPECT_THAT(CheckImageStructure(image.View()),
              testing::Contains(HasSubstr("offset 5: the entry leads nowhere")));
  // A count of 128 is one above the limit, so the check ends at the root.
  image.bytes[0] = 0x80;
  EXPECT_THAT(CheckImageStructure(image.View()), testing::Contains(HasSubstr("root table")));
}

// The message is only a part of the expected exception text.
struct Refusal {
  const char* name;
  std::vector<SourceWord> words;
  const char* message;
};

TEST(ImageBuilder, RefusesWordsTheImageCannotHold) {
  // The nul case passes a length, or the string would end at the zero byte. The block case needs
  // 2000 * (1 + 35 + 1) + 2 = 74002 bytes.
  const std::vector<Refusal> refusals = {
      {"empty", {}, "no words"},
      {"space", {Word("new york", 4)}, "the byte 0x20"},
      {"wildcard", {Word("a\x01", 4)}, "the byte 0x01"},
      {"nul", {Word(std::string("a\0b", 3), 4)}, "the byte 0x00"},
      {"long", {Word(std::string(36, 'a'), 4)}, "36 letters, more than 35"},
      {"level", {Word("a", 8)}, "level 8"},
      {"forms", {WithForms(Word("a", 1), std::vector<std::string>(16, "A"))}, "16 forms"},
      {"twice", {Word("a", 1), Word("a", 2)}, "given twice"},
      {"phrase", {WithContinuations(Word("a", 1), {{3, "b  c"}})}, "next-word phrase is empty"},
      {"block",
       {WithContinuations(Word("a", 1), std::vector<TaggedString>(2000, {3, std::string(35, 'b')}))},
       "more than 65535"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    try {
      BuildImage(refusal.words);
      ADD_FAILURE() << "built";
    } catch (const ImageBuildError& error) {
      EXPECT_THAT(error.what(), HasSubstr(refusal.message));
    }
  }
}

TEST(ImageBuilder, RefusesTablesOfMoreThan127Letters) {
  std::vector<SourceWord> words;
  // 0x80 to 0xFF makes 128 letters in the root table; dropping the last leaves the 127 that still
  // fit.
  for (int letter = 0x80; letter <= 0xFF; ++letter) words.push_back(Word(std::string(1, char(letter)), 1));
  EXPECT_THROW(BuildImage(words), ImageBuildError);
  words.pop_back();
  EXPECT_NO_THROW(BuildImage(words));
}

TEST(ImageBuilder, RefusesImagesBeyondTheReachOfAnEntry) {
  // Each word carries ~64 KB of phrases, so the last of the root's targets lies beyond 4 MiB.
  std::vector<SourceWord> words;
  // Each word takes 1800 * 35 + 2 bytes of block and 3 of node, 63005 in all. The block stays
  // below its own limit of 65535, so the reach is what fails: 67 words before a target already
  // make 4221335 bytes, more than 22 bits can hold.
  for (int i = 0; i < 70; ++i) {
    words.push_back(WithContinuations(Word(std::string(1, char('A' + i)), 1),
                                      std::vector<TaggedString>(1800, {3, std::string(33, 'b')})));
  }
  try {
    BuildImage(words);
    ADD_FAILURE() << "built";
  } catch (const ImageBuildError& error) {
    EXPECT_THAT(error.what(), HasSubstr("22-bit reach"));
  }
}

}  // namespace
