/*
 * Converts dictionary words between memory and a text form with one word per line and tabs between
 * its fields. Reading cuts the text into lines, splits each at its tabs, and only then resolves
 * escapes, so an escaped tab can be part of a value. The helpers report a fault as
 * std::invalid_argument without knowing where it is; ReadSourceText adds the source name and line
 * number and throws it on as a SourceError. Writing goes through the words in the order given and
 * emits the same fields that ParseField accepts.
 */
#include "tools/dictbuild/source_text.h"

#include <charconv>
#include <optional>
#include <unordered_map>

namespace {

constexpr char kFieldSeparator = '\t';

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Replaces a doubled backslash with one backslash and \xHH with the byte of that value: \x41 gives
// 4 * 16 + 1 = 65, the letter A. Any other use of a backslash throws, so a mistyped escape cannot
// slip into a word as plain text.
std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes.push_back(text[i]);
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes.push_back('\\');
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) && HexDigit(text[i + 3])) {
      bytes.push_back(static_cast<char>(*HexDigit(text[i + 2]) * 16 + *HexDigit(text[i + 3])));
      i += 3;
    } else {
      throw std::invalid_argument("a backslash must start \\\\ or \\xHH");
    }
  }
  return bytes;
}

// The number must fill the whole text and lie in 0..maximum. Empty text, trailing characters and
// values too large for an int fail as well, which is what makes the narrowing casts in ParseField
// lossless.
int ParseNumber(std::string_view text, int maximum, std::string_view what) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > maximum) {
    throw std::invalid_argument(std::string(what) + " \"" + std::string(text) + "\" is not a number 0.." +
                                std::to_string(maximum));
  }
  return value;
}

void ParseField(std::string_view field, SourceWord& word) {
  // Only the first colon separates name from text, so the text may contain further colons
  // unescaped.
  const std::size_t colon = field.find(':');
  if (colon == std::string_view::npos)
    throw std::invalid_argument("the field \"" + std::string(field) + "\" has no ':'");
  const std::string_view name = field.substr(0, colon);
  const std::string text = Unescape(field.substr(colon + 1));
  if (name == "form") {
    word.forms.push_back(text);
  } else if (name == "low") {
    // Thirteen bits, at most 8191. A second low field on the same line replaces the first, whereas
    // forms, variants and continuations accumulate in the order written.
    word.lowBits = static_cast<std::uint16_t>(ParseNumber(text, 0x1FFF, "the low value"));
  } else if (name.size() > 1 && name[0] == 'v') {
    // The digits after the letter are the tag, so "v12:x" gives tag 12 with text x. A bare "v" or
    // "n" falls through to the unknown-field error.
    word.variants.push_back({static_cast<std::uint8_t>(ParseNumber(name.substr(1), 255, "the mode")), text});
  } else if (name.size() > 1 && name[0] == 'n') {
    word.continuations.push_back(
        {static_cast<std::uint8_t>(ParseNumber(name.substr(1), 255, "the priority")), text});
  } else {
    throw std::invalid_argument("unknown field \"" + std::string(name) + "\"");
  }
}

SourceWord ParseLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() < 2) throw std::invalid_argument("a word needs a level after a tab");
  SourceWord word;
  word.key = Unescape(fields[0]);
  word.level = ParseNumber(fields[1], 255, "the level");
  for (std::size_t i = 2; i < fields.size(); ++i) ParseField(fields[i], word);
  // Runs last because it judges the complete word; the checks before it look at one field at a
  // time.
  if (std::optional<std::string> problem = CheckSourceWord(word)) throw std::invalid_argument(*problem);
  return word;
}

}  // namespace

// Gives one field more than there are tabs, keeping empty ones: an empty line gives one empty
// field, and "a" with a tab after it gives "a" and an empty field. The results are views into line
// and are valid only as long as its text is.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find(kFieldSeparator, start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::vector<SourceWord> ReadSourceText(std::string_view text, std::string_view sourceName) {
  std::vector<SourceWord> words;
  std::unordered_map<std::string, int> lineOfKey;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack a line break; end is then the size, and removing end + 1 characters
    // would go beyond the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    // Counted before comments and blank lines are skipped, so the numbers in messages match those
    // an editor shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A # marks a comment only as the first character of a line. A key that starts with one has to
    // be written with \x23.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": ";
    try {
      words.push_back(ParseLine(line));
    } catch (const std::invalid_argument& problem) {
      throw SourceError(where + problem.what());
    }
    // Compares keys after unescaping, so a and \x61 are the same word. emplace leaves an existing
    // entry alone, so previous still holds the line of the first occurrence.
    const auto [previous, added] = lineOfKey.emplace(words.back().key, lineNumber);
    if (!added) {
      throw SourceError(where + "the word \"" + Printable(words.back().key) +
                        "\" was already given on line " + std::to_string(previous->second));
    }
  }
  return words;
}

std::string WriteSourceText(std::span<const SourceWord> words) {
  std::string text;
  for (const SourceWord& word : words) {
    text += Printable(word.key);
    text += kFieldSeparator + std::to_string(word.level);
    for (const std::string& form : word.forms) text += "\tform:" + Printable(form);
    for (const TaggedString& variant : word.variants) {
      text += "\tv" + std::to_string(variant.tag) + ":" + Printable(variant.text);
    }
    for (const TaggedString& next : word.continuations) {
      text += "\tn" + std::to_string(next.tag) + ":" + Printable(next.text);
    }
    // Written only when it is not zero, which keeps the field off the lines that have no use for
    // it.
    if (word.lowBits != 0) text += "\tlow:" + std::to_string(word.lowBits);
    text += '\n';
  }
  return text;
}
