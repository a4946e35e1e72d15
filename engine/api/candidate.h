#pragma once
// The records a search produces: `Candidate`, which crosses to the input method by value and in
// the engines' result vectors, and `DictionaryHit`, the Chinese collectors' working record.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/api/compact_string.h"

struct Candidate {
  Candidate() = default;
  Candidate(const CompactString& word, std::u16string_view reading, std::uint8_t priority,
            std::uint8_t demoted, std::uint8_t kind);
  // A zero-terminated word (null: empty).
  Candidate(const char16_t* word, std::u16string_view reading, std::uint8_t priority, std::uint8_t demoted,
            std::uint8_t kind);
  // The Western searches' candidate: its reading is a copy of the word, every flag 0.
  Candidate(const char16_t* word, std::uint8_t priority);

  // The destructor's work, for callers that keep the record: both strings freed and left empty.
  void Release();
  // A candidate the engine ranked down: 3, 4 and 5 lose one, 6 and 7 become 5.
  void Demote();

  // Western engines deliver the word in the dictionary's character coding.
  CompactString word;
  // Chinese: the pinyin letters of the word; Western: a copy of the word.
  std::u16string reading;
  // Higher is offered first; Western: the word's level 0..7.
  std::uint8_t priority = 0;
  std::uint8_t demoted = 0;
  // Western: 1 for a next-word prediction; the Chinese collectors give their own values.
  std::uint8_t kind = 0;
  std::uint8_t reserved = 0;
  // Set by the Chinese collectors; the input method hands it on when the word is chosen.
  std::uint32_t tag = 0;
};

struct DictionaryHit {
  CompactString word;
  // Index of the word's reading in the collector's list of readings.
  std::uint16_t readingIndex = 0;
  // 1 for a word the English engine supplied.
  std::uint8_t foreign = 0;
  std::uint8_t level = 0;
  std::uint8_t workingLevel = 0;
  // The entry's use count; hits are ordered by it, higher first.
  std::uint8_t rank = 0;
};
