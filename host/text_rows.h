#pragma once
// The rows a text field shows its text in: each line of the text wrapped at word boundaries to
// the field's width. A word wider than the whole row is broken between characters.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Characters [start, end) of the text. A wrapped row keeps the blanks it broke after, so its end
// is the next row's start; a row that ends a line stops before the line feed.
struct TextRow {
  std::size_t start;
  std::size_t end;
  bool operator==(const TextRow&) const = default;
};

// The width a piece of text takes when drawn.
using TextMeasure = std::function<int(std::u16string_view)>;

// Every text has at least one row; blanks at the end of a wrapped row may stand past the width.
std::vector<TextRow> WrapRows(std::u16string_view text, int width, const TextMeasure& measure);

// The row a caret position stands in: the last row that starts at or before it.
std::size_t RowOfPosition(const std::vector<TextRow>& rows, std::size_t position);

// The rows of a field's text kept from one paint to the next: a new text is wrapped again only
// from the row before the one where the changed word starts, until its rows meet the old ones
// again past the change; from there the old rows stand, moved along. The rows are those WrapRows
// gives.
class WrappedRows {
 public:
  const std::vector<TextRow>& Wrap(std::u16string_view text, int width, const TextMeasure& measure);

 private:
  std::u16string text_;
  int width_ = 0;
  std::vector<TextRow> rows_;  // empty before the first text
};
