/*
 * Types keys on a layout, runs CompoundSearch over a small word list and compares the rendered
 * result list with a fixed string. The table rows share the list from Words(), so a word added
 * there can form new pairs in rows that expect none. A separate test brings its own list, in which
 * the same keys split in several ways, to pin the order and the dropping of repeated texts.
 */
#include "engine/western_search/compound_search.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/western_search/search_test_support.h"

namespace {

using namespace search_test;

// Both are stored as words of level 5, so only the length separates the last two rows: with dont
// typed after them, 34 keys give a compound and 35 give none.
const std::string kA30(30, 'a');
const std::string kA31(31, 'a');

std::string Words() {
  return "he\t4\nhello\t6\nhelp\t3\nin\t4\nup\t4\nno\t4\nnote\t5\nbook\t5\n"
         "lift\t1\nlifts\t1\n"
         "dont\t5\tform:don't\ngo\t6\nir\t4\tform:Ir\n" +
         kA30 + "\t5\n" + kA31 + "\t5\n";
}

// On the phone pad g and i share a key, and so do n and o, so the last two keys of hein spell go
// as well as in. The g comes before the i, which puts hego ahead of hein.
const TypingCase kCompoundCases[] = {
    {"two words run together", &kQwerty, "notebook", false, "notebook:0!"},
    {"a word that spells every key alone counts too", &kQwerty, "hello", false, "hello:0!"},
    {"first words by the keys they end at", &kQwerty, "hein", false, "hein:0!"},
    {"never three words", &kQwerty, "henoin", false, ""},
    {"a short part of a low level takes no part", &kQwerty, "liftup", false, ""},
    {"a short part of level 3 does", &kQwerty, "helpup", false, "helpup:0!"},
    {"a longer part of a low level does", &kQwerty, "liftsup", false, "liftsup:0!"},
    {"a form longer than its keys, then a second word", &kQwerty, "dontgo", false, "don'tgo:0!"},
    {"a form longer than its keys ends the compound", &kQwerty, "godont", false, "godon't:0!"},
    {"typed capitals in each part", &kQwerty, "NoteBook", false, "NoteBook:0!"},
    {"a name or an abbreviation joins no word", &kQwerty, "heir", false, ""},
    {"but stands alone", &kQwerty, "ir", false, "Ir:0!"},
    {"caps lock", &kQwerty, "notebook", true, "NOTEBOOK:0!"},
    {"vexa keys", &kVexa, "notebook", false, "notebook:0!"},
    {"phone pad groups, second words in their cell's order", &kPhonePad, "hein", false, "hego:0! hein:0!"},
    {"the longest word the keyboard takes", &kQwerty, kA30 + "dont", false, kA30 + "don't:0!"},
    {"longer than the keyboard takes", &kQwerty, kA31 + "dont", false, ""},
};

class Compounds : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Compounds, JoinTwoWordsThatSpellEveryKey) {
  const TypingCase& row = GetParam();
  SearchFixture fixture(Words());
  const std::vector<Candidate>* result =
      CompoundSearch(fixture.engine, Type(*row.layout, row.typed), row.capsLock, false,
                     row.layout->keyboardType, row.layout->Table(), {});
  EXPECT_EQ(result, &fixture.engine.results);
  EXPECT_EQ(Render(*result), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, Compounds, ::testing::ValuesIn(kCompoundCases));

TEST(Compounds, FollowTheWalkOrderAndKeepTheFirstOfEachWord) {
  // no|tebook, not|ebook, note|book: three ways to the keys, two of them giving the same text.
  SearchFixture fixture("no\t4\ntebook\t5\nnot\t4\nebook\t5\nnote\t5\nbook\t5\nnotebook\t4\n");
  // Differs from the joined notebook by its capital alone, so both texts stay in the list.
  fixture.AddUserWord("Notebook", 4);
  CompoundSearch(fixture.engine, Type(kQwerty, "notebook"), false, false, kQwerty.keyboardType,
                 kQwerty.Table(), {});
  EXPECT_EQ(Render(fixture.engine.results), "notebook:0! Notebook:0!");
  // Emptied by hand, so the check below tells only that a search without keys adds nothing.
  fixture.engine.results.clear();
  CompoundSearch(fixture.engine, {}, false, false, kQwerty.keyboardType, kQwerty.Table(), {});
  EXPECT_TRUE(fixture.engine.results.empty());
}

}  // namespace
