/*
 * Decides whether a word fits the dictionary image and renders its bytes readably. CheckSourceWord
 * runs through the parts of a word and returns the first problem found, using CheckWordText for
 * single words and CheckPhrase for continuations. Results are message texts, with nullopt meaning
 * that the word fits.
 */
#include "tools/dictbuild/source_word.h"

#include <string_view>

#include "engine/western/image_format.h"

using namespace image_format;

namespace {

std::optional<std::string> CheckWordText(std::string_view what, std::string_view text) {
  if (text.empty()) return std::string(what) + " is empty";
  if (text.size() > kMaxWordLength) {
    return std::string(what) + " has " + std::to_string(text.size()) + " letters, more than " +
           std::to_string(kMaxWordLength);
  }
  for (const char c : text) {
    // These bytes have a meaning of their own in the image, so no word may contain them. The hex
    // digits in the message are written out by hand and must follow the constants if those change.
    if (c == kTerminator || c == kWildcard || c == kWordSeparator) {
      return std::string(what) + " holds the byte 0x" +
             (c == kWordSeparator ? "20"
              : c == kWildcard    ? "01"
                                  : "00") +
             ", which the image reserves";
    }
  }
  return std::nullopt;
}

// Words separated by single spaces; a word may be the wildcard alone.
std::optional<std::string> CheckPhrase(std::string_view text) {
  // A leading, trailing or doubled space yields an empty piece, which CheckWordText refuses, as it
  // does an empty phrase. The wildcard passes only as a whole piece: "\x01 it" is accepted, while
  // a wildcard inside a longer word is not.
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(kWordSeparator, start);
    const std::string_view word =
        text.substr(start, space == std::string_view::npos ? text.npos : space - start);
    if (word != std::string_view(&kWildcard, 1)) {
      if (std::optional<std::string> problem = CheckWordText("a word of the next-word phrase", word))
        return problem;
    }
    if (space == std::string_view::npos) return std::nullopt;
    start = space + 1;
  }
}

}  // namespace

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string printable;
  for (const char c : text) {
    // char may be signed, which would make 0xE9 negative and spoil the shift; as unsigned it
    // splits into the digits E and 9.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      printable += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7F) {
      printable += "\\x";
      printable.push_back(kHex[byte >> 4]);
      printable.push_back(kHex[byte & 0xF]);
    } else {
      printable.push_back(c);
    }
  }
  return printable;
}

// The order of the checks decides which problem is reported when a word has several. Tags are not
// examined here, only the texts that go with them.
std::optional<std::string> CheckSourceWord(const SourceWord& word) {
  if (std::optional<std::string> problem = CheckWordText("the word", word.key)) return problem;
  if (word.level < 0 || word.level > kMaxLevel) {
    return "the level " + std::to_string(word.level) + " is outside 0.." + std::to_string(kMaxLevel);
  }
  if (word.lowBits > kLowValueMask)
    return "the low value " + std::to_string(word.lowBits) + " needs more than 13 bits";
  if (word.forms.size() > static_cast<std::size_t>(kMaxForms)) {
    return "it has " + std::to_string(word.forms.size()) + " forms, more than " + std::to_string(kMaxForms);
  }
  for (const std::string& form : word.forms) {
    if (std::optional<std::string> problem = CheckWordText("a form", form)) return problem;
  }
  for (const TaggedString& variant : word.variants) {
    if (std::optional<std::string> problem = CheckWordText("a variant", variant.text)) return problem;
  }
  for (const TaggedString& continuation : word.continuations) {
    if (std::optional<std::string> problem = CheckPhrase(continuation.text)) return problem;
  }
  return std::nullopt;
}
