/*
 * Checks the wrapping of text into rows with a made-up measure, so the expected rows can be
 * counted by hand. Fixed tables pin down whole wraps and the caret's row. The whole wrap then
 * serves as the reference for the incremental one, which must be fed its texts in order through
 * one object, as each call starts from the rows the last one kept.
 */
#include "host/text_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Every character one pixel wide: a width is a count of characters.
int OnePixelEach(std::u16string_view text) { return static_cast<int>(text.size()); }

TEST(WrapRowsTest, BreaksAtWordBoundariesToTheWidth) {
  const struct {
    const char* name;
    std::u16string text;
    int width;
    // Start and end of each row. A line feed belongs to no row: in "ab\n" it is character 2,
    // between {0, 2} and {3, 3}.
    std::vector<TextRow> rows;
  } cases[] = {
      {"empty", u"", 10, {{0, 0}}},
      {"fits", u"hello", 10, {{0, 5}}},
      {"breaks after the blank", u"hello world", 8, {{0, 6}, {6, 11}}},
      {"blanks hang past the edge", u"hello   world", 5, {{0, 8}, {8, 13}}},
      {"as many words as fit", u"a bc de fgh", 5, {{0, 5}, {5, 8}, {8, 11}}},
      {"a long word is cut between characters", u"abcdefghij", 4, {{0, 4}, {4, 8}, {8, 10}}},
      {"a long word after a short one", u"ab cdefgh", 4, {{0, 3}, {3, 7}, {7, 9}}},
      {"line feeds end rows", u"ab\n\ncd", 10, {{0, 2}, {3, 3}, {4, 6}}},
      {"a line feed at the end opens a row", u"ab\n", 10, {{0, 2}, {3, 3}}},
      {"lines wrap each on their own", u"aa bb\ncc dd", 3, {{0, 3}, {3, 5}, {6, 9}, {9, 11}}},
      {"no room still shows a character a row", u"abc", 0, {{0, 1}, {1, 2}, {2, 3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapRows(c.text, c.width, &OnePixelEach), c.rows) << c.name;
}

TEST(WrapRowsTest, TheCaretStandsInTheRowThatStartsAtOrBeforeIt) {
  const std::vector<TextRow> rows = WrapRows(u"hello world\nok", 8, &OnePixelEach);
  ASSERT_EQ(rows, (std::vector<TextRow>{{0, 6}, {6, 11}, {12, 14}}));
  // Position 6 ends the first row and starts the second, and counts for the second. Position 11,
  // the line feed, still stands in the row before it.
  const std::pair<std::size_t, std::size_t> positions[] = {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {14, 2}};
  for (const auto& [position, row] : positions) EXPECT_EQ(RowOfPosition(rows, position), row) << position;
}

// Each text in turn, as a field's edits make them, wrapped again only round what changed gives the
// rows of a whole wrap.
TEST(WrappedRowsTest, WrappingOnlyWhatChangedGivesTheRowsOfAWholeWrap) {
  const struct {
    const char* name;
    int width;
    // At width 7 "aaaa bbbbbb cc" has rows at 0, 5 and 12. In "aaaa bb cc" the changed word fits
    // the row before, so wrapping restarts at 0 and breaks at 8; the old row at 12 is taken over,
    // moved by -4.
    std::vector<std::u16string> texts;
  } cases[] = {
      {"typing on at the end",
       10,
       {u"the", u"the qu", u"the quick ", u"the quick brown ", u"the quick brown fox"}},
      {"a shorter word moves up a row",
       7,
       {u"aaaa bbbbbb cc", u"aaaa bb cc", u"aaaa b cc dd", u"aa b cc dd"}},
      {"a cut word shrinks", 5, {u"ab cdefghijkl mn", u"ab cdefgh mn", u"ab cd mn", u"ab c mn"}},
      {"a change at the start", 6, {u"one two three four", u"xone two three four", u"ne two three four"}},
      {"line feeds come and go", 6, {u"aa bb cc dd", u"aa bb\ncc dd", u"aa bb\n\ncc dd", u"aa bbcc dd", u""}},
      {"blanks are added and taken", 5, {u"ab cd ef", u"ab     cd ef", u"ab cd ef", u"abcd ef"}},
  };
  for (const auto& c : cases) {
    // A new object for each case: its first text is wrapped whole, the later ones from kept rows.
    WrappedRows wrapped;
    for (const std::u16string& text : c.texts)
      EXPECT_EQ(wrapped.Wrap(text, c.width, &OnePixelEach), WrapRows(text, c.width, &OnePixelEach))
          << c.name << ": \"" << std::string(text.begin(), text.end()) << '"';
  }
  // Edits anywhere in the text, and a change of width among them.
  std::mt19937 random(12345);
  std::u16string text = u"the quick brown fox jumps over the lazy dog";
  WrappedRows wrapped;
  for (int edit = 0; edit < 500; ++edit) {
    // The added one lets an edit append, and keeps the divisor above zero when the text is empty.
    const std::size_t at = random() % (text.size() + 1);
    const std::size_t removed = std::min<std::size_t>(random() % 4, text.size() - at);
    // May be empty; when nothing is removed either, the same text comes again and the kept rows
    // must stand.
    const std::u16string inserted(random() % 3, u"ab  \nxyz"[random() % 9]);
    text.replace(at, removed, inserted);
    // The change at edit 250 must discard rows kept for the old width.
    const int width = edit < 250 ? 7 : 11;
    ASSERT_EQ(wrapped.Wrap(text, width, &OnePixelEach), WrapRows(text, width, &OnePixelEach))
        << "edit " << edit << ": \"" << std::string(text.begin(), text.end()) << '"';
  }
}

}  // namespace
