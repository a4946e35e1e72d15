#pragma once
// One word of a Western dictionary as the builder takes it in and the dump gives it back: the
// key form the keys spell, its level, the forms offered in its place, its variants and the
// phrases that may follow it. All text is 8-bit dictionary coding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TaggedString {
  std::uint8_t tag = 0;  // variant mode, or continuation priority
  std::string text;

  bool operator==(const TaggedString&) const = default;
};

struct SourceWord {
  std::string key;
  int level = 0;
  std::uint16_t lowBits = 0;  // the thirteen bits below the level, carried unread by the engine
  std::vector<std::string> forms;
  std::vector<TaggedString> variants;
  std::vector<TaggedString> continuations;

  bool operator==(const SourceWord&) const = default;
};

// The text with a backslash doubled and every byte outside printable ASCII as \xHH, as the
// source format writes it and as messages quote words.
std::string Printable(std::string_view text);

// Why the image cannot hold this word, or nothing when it can.
std::optional<std::string> CheckSourceWord(const SourceWord& word);
