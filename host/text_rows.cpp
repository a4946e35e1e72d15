#include "host/text_rows.h"

#include <algorithm>

namespace {

bool IsBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

// The text without the blanks at its end, which may hang past the row's edge.
std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Where the row that starts at `start` of a line ending at `end` breaks: after the last blank run
// whose text still fits, else after as many characters as fit (at least one).
std::size_t RowBreak(std::u16string_view text, std::size_t start, std::size_t end, int width,
                     const TextMeasure& measure) {
  if (start == end) return end;
  const auto fits = [&](std::size_t to) {
    return measure(WithoutTrailingBlanks(text.substr(start, to - start))) <= width;
  };
  if (fits(end)) return end;
  std::size_t best = start;
  for (std::size_t i = start + 1; i < end; ++i) {
    const bool wordStartsHere = IsBlank(text[i - 1]) && !IsBlank(text[i]);
    if (!wordStartsHere) continue;
    if (!fits(i)) break;
    best = i;
  }
  if (best > start) return best;
  std::size_t cut = start + 1;
  while (cut < end && fits(cut + 1)) ++cut;
  return cut;
}

}  // namespace

namespace {

// Appends the rows from `start`, where a row starts, on. Stops at the first later row start that
// `resume` takes and returns it, or npos after the text's last row.
template <typename Resume>
std::size_t AppendRows(std::u16string_view text, std::size_t start, int width, const TextMeasure& measure,
                       std::vector<TextRow>& rows, const Resume& resume) {
  std::size_t rowStart = start;
  for (;;) {
    const std::size_t newline = text.find(u'\n', rowStart);
    const std::size_t lineEnd = newline == std::u16string_view::npos ? text.size() : newline;
    do {
      const std::size_t rowEnd = RowBreak(text, rowStart, lineEnd, width, measure);
      rows.push_back({rowStart, rowEnd});
      rowStart = rowEnd;
      if (rowStart < lineEnd && resume(rowStart)) return rowStart;
    } while (rowStart < lineEnd);
    if (newline == std::u16string_view::npos) return std::u16string_view::npos;
    rowStart = newline + 1;
    if (resume(rowStart)) return rowStart;
  }
}

bool EndsWord(char16_t unit) { return IsBlank(unit) || unit == u'\n'; }

}  // namespace

std::vector<TextRow> WrapRows(std::u16string_view text, int width, const TextMeasure& measure) {
  std::vector<TextRow> rows;
  AppendRows(text, 0, width, measure, rows, [](std::size_t) { return false; });
  return rows;
}

const std::vector<TextRow>& WrappedRows::Wrap(std::u16string_view text, int width,
                                              const TextMeasure& measure) {
  if (rows_.empty() || width != width_) {
    rows_ = WrapRows(text, width, measure);
    text_ = text;
    width_ = width;
    return rows_;
  }
  if (text == text_) return rows_;
  // The change: [prefix, old end - suffix) of the old text became [prefix, new end - suffix).
  const std::size_t shorter = std::min(text.size(), text_.size());
  const std::size_t prefix =
      std::mismatch(text.begin(), text.begin() + shorter, text_.begin()).first - text.begin();
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && text[text.size() - 1 - suffix] == text_[text_.size() - 1 - suffix])
    ++suffix;
  const std::size_t changeEnd = text.size() - suffix;
  const std::ptrdiff_t moved =
      static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(text_.size());
  // A row's break depends on the words that follow it up to the first that does not fit: a
  // change in a word may move the break before the row where the word starts, no earlier one.
  std::size_t wordStart = prefix;
  while (wordStart > 0 && !EndsWord(text[wordStart - 1])) --wordStart;
  std::size_t firstRow = RowOfPosition(rows_, wordStart);
  if (firstRow > 0) --firstRow;
  std::vector<TextRow> rows(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(firstRow));
  // Past the change, a row that starts where an old one started (moved along) is followed by the
  // same rows.
  auto oldRow = rows_.begin() + static_cast<std::ptrdiff_t>(firstRow);
  const auto resume = [&](std::size_t start) {
    if (start < changeEnd) return false;
    const std::size_t oldStart = start - moved;
    oldRow = std::lower_bound(oldRow, rows_.end(), oldStart,
                              [](const TextRow& row, std::size_t position) { return row.start < position; });
    return oldRow != rows_.end() && oldRow->start == oldStart;
  };
  if (AppendRows(text, rows_[firstRow].start, width, measure, rows, resume) != std::u16string_view::npos) {
    for (; oldRow != rows_.end(); ++oldRow) rows.push_back({oldRow->start + moved, oldRow->end + moved});
  }
  rows_ = std::move(rows);
  text_ = text;
  return rows_;
}

std::size_t RowOfPosition(const std::vector<TextRow>& rows, std::size_t position) {
  const auto after = std::upper_bound(rows.begin(), rows.end(), position,
                                      [](std::size_t p, const TextRow& row) { return p < row.start; });
  return after == rows.begin() ? 0 : static_cast<std::size_t>(after - rows.begin() - 1);
}
