#pragma once
// The line format of the build's readable data files (glyph table, surface descriptions): one
// statement a line, tokens separated by blanks, "#" at the start of a token begins a comment.
// Characters are written as themselves (UTF-8) or as U+XXXX; numbers in decimal or 0x hex.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TextLine {
  int number = 0;  // 1-based, for messages
  std::vector<std::string> tokens;
};

// Every line of a text as it stands, without its end ("\n" or "\r\n"), for the tab-separated lists.
std::vector<std::string_view> PlainLines(std::string_view text);

// The lines that hold a statement, comments and blank lines left out.
std::vector<TextLine> SplitTextLines(std::string_view text);

// One UTF-16 unit: a single character of the Basic Multilingual Plane or U+XXXX.
std::optional<char16_t> ParseCharToken(std::string_view token);
// The way ParseCharToken reads it back: the character itself when it is printable and cannot be
// mistaken for syntax, else U+XXXX.
std::string FormatCharToken(char16_t c);

std::optional<std::uint32_t> ParseNumberToken(std::string_view token);

// A "key=value" token split at its first "="; nullopt without one.
struct KeyValue {
  std::string_view key;
  std::string_view value;
};
std::optional<KeyValue> SplitKeyValue(std::string_view token);

// "a,b" as two values, "a" as the same value twice.
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view value);

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// "file:line: message"
std::string LineError(const std::string& source, int line, std::string_view message);
