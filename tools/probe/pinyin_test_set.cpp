/*
 * Parses a conversion test set and adds up how well and how fast a converter answers it. Each
 * answer goes through AddSentence, which uses CharactersRight for partial credit, and each key's
 * time through AddKey; the averages are computed from these running totals only when asked for.
 */
#include "tools/probe/pinyin_test_set.h"

#include <algorithm>
#include <numeric>

#include "platform/text/utf16.h"
#include "tools/text_lines/text_lines.h"

std::vector<PinyinTestLine> ParsePinyinTestSet(std::string_view text) {
  std::vector<PinyinTestLine> lines;
  for (const std::string_view line : PlainLines(text)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) continue;
    const std::string_view pinyin = line.substr(0, tab);
    if (!std::all_of(pinyin.begin(), pinyin.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    lines.push_back({std::string(pinyin), Utf8ToUtf16(line.substr(tab + 1))});
  }
  return lines;
}

// Edit distance kept in two rows: previous[j] is the cost of turning the first j units of got into
// the units of want handled so far. With one wrong character in four the distance is 1 and the
// result 3.
std::size_t CharactersRight(std::u16string_view got, std::u16string_view want) {
  std::vector<std::size_t> previous(got.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  std::vector<std::size_t> current(got.size() + 1);
  for (std::size_t i = 1; i <= want.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= got.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (want[i - 1] == got[j - 1] ? 0 : 1);
      current[j] = std::min({replace, previous[j] + 1, current[j - 1] + 1});
    }
    std::swap(previous, current);
  }
  // After the last swap the finished row is previous, also when want is empty.
  const std::size_t distance = previous[got.size()];
  // A long wrong answer can have a distance above want's length; the unsigned subtraction would
  // then wrap.
  return distance >= want.size() ? 0 : want.size() - distance;
}

void ConversionScore::AddKey(double milliseconds) {
  ++keys;
  totalMs += milliseconds;
  worstMs = std::max(worstMs, milliseconds);
}

bool ConversionScore::AddSentence(std::u16string_view got, std::u16string_view want) {
  ++sentences;
  characters += want.size();
  charactersRight += CharactersRight(got, want);
  const bool right = got == want;
  if (right) ++sentencesRight;
  return right;
}

// A fraction from 0 to 1, and 0 before any sentence is added.
double ConversionScore::CharacterAccuracy() const {
  return characters == 0 ? 0.0 : static_cast<double>(charactersRight) / static_cast<double>(characters);
}

double ConversionScore::MeanMsPerKey() const { return keys == 0 ? 0.0 : totalMs / static_cast<double>(keys); }
