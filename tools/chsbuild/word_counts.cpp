/*
 * Turns the text of a word list into ChineseSourceWord records. Pinyin goes through TonelessPinyin
 * and is then cut at spaces, so the syllables hold plain ASCII. Both parsers skip a malformed
 * entry; only a text that is no JSON object throws. Weights pass through as read, and BlendSources
 * drops and counts those of 0 or less.
 */
#include "tools/chsbuild/word_counts.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/text/utf16.h"
#include "tools/text_lines/text_lines.h"

namespace {

// The base letter of a marked pinyin vowel, 0 for any other character.
char BaseOfMarkedVowel(char16_t c) {
  // Parallel to kBase: the position of a group gives its letter, so ǚ in the sixth group becomes
  // v. A new group needs its letter at the same place there.
  static constexpr std::u16string_view kMarked[] = {u"āáǎàɑ", u"ēéěèê", u"īíǐì", u"ōóǒò",
                                                    u"ūúǔù",  u"üǖǘǚǜ", u"ńňǹ",  u"ḿ"};
  static constexpr char kBase[] = {'a', 'e', 'i', 'o', 'u', 'v', 'n', 'm'};
  for (std::size_t i = 0; i < std::size(kMarked); ++i) {
    if (kMarked[i].find(c) != std::u16string_view::npos) return kBase[i];
  }
  return 0;
}

std::vector<std::string> Syllables(std::string_view pinyin) {
  std::vector<std::string> syllables;
  std::string current;
  for (const char c : TonelessPinyin(pinyin)) {
    if (c == ' ') {
      // Repeated or outer spaces give no empty syllable.
      if (!current.empty()) syllables.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) syllables.push_back(std::move(current));
  return syllables;
}

}  // namespace

std::string TonelessPinyin(std::string_view marked) {
  std::string letters;
  for (const char16_t c : Utf8ToUtf16(marked)) {
    if (c < 0x80) {
      letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (const char base = BaseOfMarkedVowel(c)) {
      letters += base;
    } else if (c != 0x0308) {  // a combining diaeresis after u is already the v
      letters += '?';
    } else if (!letters.empty() && letters.back() == 'u') {
      // The decomposed form "lu" + U+0308 becomes "lv"; after other letters the mark is dropped.
      letters.back() = 'v';
    }
  }
  return letters;
}

std::vector<ChineseSourceWord> ParsePinyinWordList(std::string_view json) {
  // With exceptions off, broken JSON gives a discarded value, which fails the object test below.
  const nlohmann::json list = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (!list.is_object()) throw std::runtime_error("not a JSON object of words");
  std::vector<ChineseSourceWord> words;
  words.reserve(list.size());
  for (const auto& [word, value] : list.items()) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_string() || !value[1].is_number()) continue;
    words.push_back({Utf8ToUtf16(word), Syllables(value[0].get<std::string>()), value[1].get<double>()});
  }
  return words;
}

std::vector<ChineseSourceWord> ParseWordCounts(std::string_view text) {
  std::vector<ChineseSourceWord> words;
  for (const std::string_view line : PlainLines(text)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || line[0] == '#') continue;
    double count = 0;
    const std::string_view field = line.substr(tab + 1);
    // from_chars stops where the number ends, so a further column is ignored: "120\t5" counts 120.
    if (std::from_chars(field.data(), field.data() + field.size(), count).ec != std::errc()) continue;
    words.push_back({Utf8ToUtf16(line.substr(0, tab)), {}, count});
  }
  return words;
}
