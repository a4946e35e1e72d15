/*
 * Checks the stroke filter on a small dictionary image built in memory, with five characters whose
 * strokes are known. One image serves all the parameterised cases, and a separate test covers the
 * step from stroke keys to codes.
 */
#include "engine/chinese/stroke_filter.h"

#include <gtest/gtest.h>

#include "tools/chsbuild/chs_image_writer.h"
#include "tools/chsbuild/chs_model.h"

namespace {

// Strokes as the table writes them: h 3, s 5, p 6, n 9, z 10.
std::vector<std::uint8_t> StrokeImage() {
  const std::map<char16_t, std::string> strokes = {
      {u'中', "hs"}, {u'国', "pzh"}, {u'心', "sh"}, {u'华', "hn"}, {u'人', "pn"}};
  return WriteChsImage(BuildChsModel(
      ParseReadingTable("中\tzhong\t9\n国\tguo\t8\n心\txin\t7\n华\thua\t6\n人\tren\t5\n"), strokes));
}

// The name serves both as the suffix of the test name and as the printed form of a failing row.
struct StrokeCase {
  const char* name;
  std::vector<int> strokes;
  std::u16string word;
  bool passes;
  friend void PrintTo(const StrokeCase& row, std::ostream* out) { *out << row.name; }
};

class StrokeFilterTest : public ::testing::TestWithParam<StrokeCase> {
 protected:
  // Built once for the suite, as the cases only read it. The byte view made in the test points
  // into this vector, which therefore has to outlive each case.
  static void SetUpTestSuite() { image_ = new std::vector<std::uint8_t>(StrokeImage()); }
  static void TearDownTestSuite() { delete image_; }
  static std::vector<std::uint8_t>* image_;
};
std::vector<std::uint8_t>* StrokeFilterTest::image_ = nullptr;

TEST_P(StrokeFilterTest, TypedStrokesNarrowTheWords) {
  const DictionaryBytes bytes(image_->data(), image_->size());
  const auto tables = ReadChsTables(bytes);
  ASSERT_TRUE(tables);
  const StrokeCase& row = GetParam();
  EXPECT_EQ(MatchesStrokes(row.strokes, row.word, bytes, tables->characters), row.passes);
}

// By the codes above, 中国 reads 3 5 6 10 3, so five strokes match it and a sixth fails. 华心 fails as
// a sequence at 9 but passes by its first strokes 3 and 5. For 中心 the sequence 3 5 5 3 breaks at
// the third stroke, and three first strokes would need three characters.
INSTANTIATE_TEST_SUITE_P(
    Words, StrokeFilterTest,
    ::testing::Values(StrokeCase{"NoStrokes", {}, u"中", true},
                      StrokeCase{"FirstCharacterBegins", {3, 5}, u"中国", true},
                      StrokeCase{"SequenceGoesOnIntoTheNextCharacter", {3, 5, 6}, u"中国", true},
                      StrokeCase{"WholeWordAndNoMore", {3, 5, 6, 10, 3}, u"中国", true},
                      StrokeCase{"LongerThanTheWord", {3, 5, 6, 10, 3, 3}, u"中国", false},
                      StrokeCase{"FirstStrokeOfEachCharacter", {3, 5}, u"华心", true},
                      StrokeCase{"NeitherRule", {3, 5, 6}, u"中心", false},
                      StrokeCase{"FirstStrokesNeedAsManyCharacters", {6, 6}, u"人", false},
                      StrokeCase{"WrongFirstStroke", {5}, u"中", false},
                      StrokeCase{"CharacterOutsideTheTableHasNoStrokes", {3}, u"\u3400", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeCodesTest, StrokeKeysBecomeTheTablesStrokeCodes) {
  std::vector<KeyInput> keys;
  for (std::uint16_t code = kStrokeKeyFirst; code <= kStrokeKeyLast; ++code) keys.emplace_back(code, 0);
  // An offset of 9 lies beyond the list of codes and comes back unchanged.
  keys.emplace_back(static_cast<std::uint16_t>(kStrokeKeyFirst + 9), 0);
  EXPECT_EQ(StrokeCodes(keys), (std::vector<int>{3, 5, 6, 9, 10, 12, 6, 9}));
}

}  // namespace
