/*
 * Checks the search passes against small dictionaries made for each test. A text is typed on a
 * layout, the resulting keys and a letter table make a context, its frontier is built, and only
 * then do the passes append to a list that is compared with the expected words. A table of cases
 * covers exact and extend passes; the separate tests cover repeated letters, a second table, empty
 * input, UTF-8 words and a damaged image.
 */
#include "engine/western_search/search_context.h"

#include <gtest/gtest.h>

#include "engine/western_search/candidate_steps.h"
#include "engine/western_search/prefix_word_search.h"
#include "engine/western_search/search_test_support.h"

namespace {

using namespace search_test;

// The doubled backslash leaves the escape in the source text for its reader to resolve; the
// searches then meet the single letter 0x82.
constexpr std::string_view kWords =
    "a\t7\nac\t4\nad\t2\nbc\t5\nca\t6\n"
    "he\t4\nhello\t6\nhelp\t3\nhelped\t5\nif\t5\n"
    "dont\t5\tform:don't\n"
    "kay\t4\tform:kai\tform:kei\n"
    "caf\\x82\t5\n";

// The keys become bd, hel and zulu, none of them an image word, so a result spelled Bd, Hel or
// Zulu can only come from the user words.
struct SearchFixtureWithUsers : SearchFixture {
  SearchFixtureWithUsers() : SearchFixture(kWords) {
    AddUserWord("Bd", 3);
    AddUserWord("Hel", 4);
    AddUserWord("Zulu", 4);
  }
};

// Exact when maxLength is 0, else an extend pass; capitals applied afterwards as every query does.
struct PassCase {
  const char* name;
  const Layout* layout;
  const char* typed;
  bool capsLock;
  std::size_t maxLength;
  std::size_t targetCount;
  const char* expected;
};

// In the first row the keys stand for ab and cd, which reach ac, ad, bc and bd; ca needs the keys
// in the other order and stays out although its priority 6 is the highest. In the row with window
// 4 and target 3, lengths 3 and 4 give two words, so length 5 is searched too and adds hello; the
// target is then met and helped is left out. Extend rows list words as found, not by priority.
const PassCase kPassCases[] = {
    {"letters of both keys, not reversed, user word ranked among them", &kVexa, "ac", false, 0, 0,
     "bc:5 ac:4 Bd:3 ad:2"},
    {"one letter a key", &kQwerty, "he", false, 0, 0, "he:4"},
    {"leaf reached before the last key, its tail fits", &kQwerty, "hello", false, 0, 0, "hello:6"},
    {"leaf reached early, its tail does not fit", &kQwerty, "hellp", false, 0, 0, ""},
    {"phone pad groups", &kPhonePad, "he", false, 0, 0, "if:5 he:4"},
    {"a character no key carries stands for itself", &kPhonePad, "caf\x82", false, 0, 0, "caf\x82:5"},
    {"a form offered in place of the key form", &kQwerty, "dont", false, 0, 0, "don't:5"},
    {"every form, none of the key form", &kQwerty, "kay", false, 0, 0, "kai:4 kei:4"},
    {"a user word with no image word", &kQwerty, "hel", false, 0, 0, "Hel:4"},
    {"a longer user word is no exact word", &kQwerty, "zu", false, 0, 0, ""},
    {"typed capitals only where typed", &kQwerty, "HEllo", false, 0, 0, "HEllo:6"},
    {"caps lock capitalises the whole word, in dictionary coding", &kVexa, "caf\x82", true, 0, 0,
     "CAF\x90:5"},
    {"caps lock on a capital typed", &kQwerty, "He", true, 0, 0, "HE:4"},
    {"window only, image words before user words", &kQwerty, "he", false, 4, 0, "help:3 Hel:4"},
    {"one length more until the target is met", &kQwerty, "he", false, 4, 3, "help:3 Hel:4 hello:6"},
    {"three keys, window 4..4, then 5 for a target of 2", &kQwerty, "hel", false, 4, 2, "help:3 hello:6"},
    {"a target of 0 searches the window alone", &kQwerty, "hel", false, 4, 0, "help:3"},
    {"lengths up to the longest word when the target is not met", &kQwerty, "he", false, 3, 10,
     "Hel:4 help:3 hello:6 helped:5"},
    {"a longer user word completes in the extend pass", &kQwerty, "zu", false, 4, 0, "Zulu:4"},
    {"completions keep typed capitals", &kVexa, "Hel", false, 5, 0, "Hello:6 Help:3"},
};

// GoogleTest picks this up by argument type, so a failing row is reported by its name.
void PrintTo(const PassCase& row, std::ostream* out) { *out << row.name; }

class SearchPasses : public ::testing::TestWithParam<PassCase> {};

// Each row gets a fresh fixture and context, so no frontier or list carries over from one row to
// the next.
TEST_P(SearchPasses, SpellRankedWords) {
  const PassCase& row = GetParam();
  SearchFixtureWithUsers fixture;
  const std::vector<KeyInput> keys = Type(*row.layout, row.typed);
  SearchContext context(fixture.dictionary, keys, KeyMap(row.layout->Table(), row.layout->keyboardType));
  context.BuildFrontier();
  std::vector<Candidate> result;
  if (row.maxLength == 0) {
    context.ExactPass(result);
  } else {
    context.ExtendPass(row.maxLength, row.targetCount, result);
  }
  // Comes after the passes because the words arrive in their dictionary spelling; only here do
  // HEllo and HE take their capitals.
  ApplyTypedCapitals(fixture.provider, row.capsLock, keys, result);
  EXPECT_EQ(Render(result), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SearchPasses, ::testing::ValuesIn(kPassCases));

// Uses the extend pass because it appends words as found: a frontier entry or user node held twice
// would show up as a repeated word, which the exact pass would hide by removing duplicates.
TEST(SearchContext, ALetterListedTwiceYieldsTheWordOnce) {
  SearchFixtureWithUsers fixture;
  Layout doubled = kQwerty;
  for (std::string& letters : doubled.letters) letters += letters;
  const std::vector<KeyInput> keys = Type(doubled, "he");
  SearchContext context(fixture.dictionary, keys, KeyMap(doubled.Table(), doubled.keyboardType));
  context.BuildFrontier();
  EXPECT_EQ(context.ImageFrontier().size(), 1u);
  std::vector<Candidate> result;
  context.ExtendPass(3, 0, result);
  EXPECT_EQ(Render(result), "Hel:4");
}

// The first table finds ad:2. The second reaches ac:4 and ad:2 and appends both, but the later ad
// is dropped as a duplicate, so ac alone is new.
TEST(SearchContext, ASecondTableAddsOnlyNewWordsAfterTheFirst) {
  SearchFixtureWithUsers fixture;
  Layout neighbours = kQwerty;
  neighbours.letters[12] = "dc";  // the key of d also stands for c
  const std::vector<KeyInput> keys = Type(kQwerty, "ad");
  std::vector<Candidate> result;
  SearchContext first(fixture.dictionary, keys, KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  first.BuildFrontier();
  first.ExactPass(result);
  const std::size_t firstCount = result.size();
  SearchContext second(fixture.dictionary, keys, KeyMap(neighbours.Table(), neighbours.keyboardType));
  second.BuildFrontier();
  second.ExactPass(result);
  // Removing duplicates keeps the first of each word, so the first table's results still fill the
  // places before firstCount and are not demoted. Demotion takes ac from 4 to 3.
  for (std::size_t i = firstCount; i < result.size(); ++i) result[i].Demote();
  EXPECT_EQ(Render(result), "ad:2 ac:3!");
}

// A target of 10 that is never met makes the extend pass try every length it may, and the list
// must still stay empty.
TEST(SearchContext, NoKeysFindNothing) {
  SearchFixtureWithUsers fixture;
  SearchContext context(fixture.dictionary, {}, KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  context.BuildFrontier();
  std::vector<Candidate> result;
  context.ExactPass(result);
  context.ExtendPass(4, 10, result);
  EXPECT_EQ(Render(result), "");
}

// The user words cafe and cafex fit the lengths of the exact and the extend pass, so a size of two
// shows that neither was taken. The form's two bytes C3 A9 must come out as the one character é.
TEST(SearchContext, Utf8PassesDecodeImageWordsAndLeaveOutUserWords) {
  SearchFixture fixture("cafe\t5\tform:caf\\xC3\\xA9\ncafes\t4\tform:caf\\xC3\\xA9s\n");
  fixture.AddUserWord("cafe", 6);
  fixture.AddUserWord("cafex", 6);
  const std::vector<KeyInput> keys = Type(kQwerty, "cafe");
  SearchContext context(fixture.dictionary, keys, KeyMap(kQwerty.Table(), kQwerty.keyboardType));
  context.BuildFrontier();
  std::vector<Candidate> result;
  context.ExactPassUtf8(result);
  context.ExtendPassUtf8(5, 0, result);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].word.View(), u"caf\u00E9");
  EXPECT_EQ(result[1].word.View(), u"caf\u00E9s");
}

// Thirty tables in a row whose two entries both lead to the next table: a damaged image with
// 2^30 paths, which the walk gives up on instead of following each.
std::vector<std::uint8_t> SharedTablesImage(int depth) {
  constexpr std::uint8_t kTableBytes = 9;
  std::vector<std::uint8_t> bytes;
  for (int level = 0; level < depth; ++level) {
    const bool last = level + 1 == depth;
    const std::uint8_t flags = last ? 0x02 : 0x01;
    // The entries start at bytes 1 and 5 of a table, so their distances of 8 and 4 both end at
    // byte 9, where the next table begins.
    bytes.insert(bytes.end(), {2, 'a', flags, kTableBytes - 1, 0, 'b', flags, kTableBytes - 5, 0});
  }
  bytes.insert(bytes.end(), {0x00, 0x80, 0x00});
  return bytes;
}

TEST(SearchContext, ADamagedImageWithSharedTablesCannotRunAway) {
  // Thirty tables of 9 bytes and the 3 closing bytes make 273 bytes, so entryRoom is 68.
  const std::vector<std::uint8_t> image = SharedTablesImage(30);
  // Each visit of an entry yields at most one word; the image has room for this many.
  const std::size_t entryRoom = image.size() / 4;
  SearchFixture fixture(image);
  // The first Vexa key carries both a and b, so every key admits both entries of its table and the
  // paths double at each level. A layout with one letter a key would follow a single path.
  const std::vector<KeyInput> keys = Type(kVexa, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  SearchContext context(fixture.dictionary, keys, KeyMap(kVexa.Table(), kVexa.keyboardType));
  context.BuildFrontier();
  std::vector<Candidate> result;
  context.ExactPass(result);
  EXPECT_LE(result.size(), 2u);
  // The whole query is held to a bound too, since it runs more than the exact pass tested above.
  EXPECT_LE(SearchCandidates(fixture.engine, keys, false, 0, kVexa.keyboardType, kVexa.Table())->size(),
            entryRoom);
}

}  // namespace
