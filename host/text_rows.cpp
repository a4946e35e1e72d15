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

std::vector<TextRow> WrapRows(std::u16string_view text, int width, const TextMeasure& measure) {
  std::vector<TextRow> rows;
  std::size_t lineStart = 0;
  for (;;) {
    const std::size_t newline = text.find(u'\n', lineStart);
    const std::size_t lineEnd = newline == std::u16string_view::npos ? text.size() : newline;
    std::size_t rowStart = lineStart;
    do {
      const std::size_t rowEnd = RowBreak(text, rowStart, lineEnd, width, measure);
      rows.push_back({rowStart, rowEnd});
      rowStart = rowEnd;
    } while (rowStart < lineEnd);
    if (newline == std::u16string_view::npos) return rows;
    lineStart = newline + 1;
  }
}

std::size_t RowOfPosition(const std::vector<TextRow>& rows, std::size_t position) {
  const auto after = std::upper_bound(rows.begin(), rows.end(), position,
                                      [](std::size_t p, const TextRow& row) { return p < row.start; });
  return after == rows.begin() ? 0 : static_cast<std::size_t>(after - rows.begin() - 1);
}
