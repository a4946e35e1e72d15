/*
 * Parses tab-separated text into words with readings and into stroke orders. Both parsers go
 * through ForEachDataLine, which drops the header, comments and blank lines, and then split the
 * line with Fields. Rows that lack the needed fields are passed over without an error.
 */
#include "tools/chsbuild/reading_source.h"

#include <charconv>

#include "platform/text/utf16.h"

namespace {

// Keeps empty fields, so columns stay in place: "a", two tabs and "5" give three fields, the
// second empty. The views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t end = line.find(separator);
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

// Calls take for each data line: after the YAML header when there is one, without comments.
template <typename Take>
void ForEachDataLine(std::string_view text, Take take) {
  const bool hasYamlHeader = text.find("\n...") != std::string_view::npos || text.starts_with("...");
  bool inData = !hasYamlHeader;
  for (std::string_view line : Fields(text, '\n')) {
    // Has to come before the comparison with "...", or a header in a file with CRLF line ends
    // would never be seen to end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!inData) {
      inData = line == "...";
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    take(line);
  }
}

}  // namespace

std::vector<SourceWord> ParseReadingTable(std::string_view text) {
  std::vector<SourceWord> words;
  ForEachDataLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line, '\t');
    if (fields.size() < 2 || fields[0].empty()) return;
    SourceWord word;
    word.word = Utf8ToUtf16(fields[0]);
    for (std::string_view syllable : Fields(fields[1], ' ')) {
      if (!syllable.empty()) word.syllables.emplace_back(syllable);
    }
    if (fields.size() >= 3) {
      const std::string_view weight = fields[2];
      // A weight that can't be read leaves the default of 0.
      std::from_chars(weight.data(), weight.data() + weight.size(), word.weight);
    }
    words.push_back(std::move(word));
  });
  return words;
}

std::map<char16_t, std::string> ParseStrokeTable(std::string_view text, StrokeVariant variant) {
  std::map<char16_t, std::string> strokes;
  ForEachDataLine(text, [&](std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line, '\t');
    if (fields.size() < 2) return;
    const std::u16string character = Utf8ToUtf16(fields[0]);
    // Counted in UTF-16 units, so a character beyond the basic plane takes two and is skipped.
    if (character.size() != 1) return;
    // For rows giving "h" and then "s" for one character, kFirst keeps "h" and kLast ends with
    // "s".
    if (variant == StrokeVariant::kLast || !strokes.contains(character[0])) strokes[character[0]] = fields[1];
  });
  return strokes;
}
