#pragma once
// The builder's readable dictionary source (FORMAT.md): one word a line,
//   key TAB level { TAB field }    with fields  form:TEXT  v<mode>:TEXT  n<priority>:TEXT  low:N
// Text is 8-bit dictionary coding; a backslash escapes itself and \xHH stands for any byte, so
// a source can carry every byte the image can. Blank lines and lines starting with # are skipped.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictbuild/source_word.h"

// A line the builder refuses; the message names the source and the line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The fields of a line between its tabs; a line without a tab is one field.
std::vector<std::string_view> SplitFields(std::string_view line);

// Every word checked with CheckSourceWord, no key twice.
std::vector<SourceWord> ReadSourceText(std::string_view text, std::string_view sourceName);
std::string WriteSourceText(std::span<const SourceWord> words);
