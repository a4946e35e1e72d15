#pragma once
// Turn an 8-bit dictionary word and a priority into a candidate at the end of a list. An empty
// word, and one longer than the longest word the keyboard takes (kMaxWordUnits, counted in the
// units it becomes), is not made at all, so no search offers one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/candidate.h"

using CandidateMaker = void (*)(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out);

// A word's level as the priority of its candidate; levels a user word list may hold beyond the
// image's 0..7 are brought into that range.
std::uint8_t PriorityOfLevel(int level);

// PlainMaker's candidate on its own, or nothing for a word it does not make.
std::optional<Candidate> PlainCandidate(std::string_view word, std::uint8_t priority);
// Each byte becomes the unit of the same value.
void PlainMaker(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out);
// The word is UTF-8 of one to three bytes a character (the mixed engine's images).
void Utf8Maker(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out);
// The kind that marks a next-word prediction.
inline constexpr std::uint8_t kKindNextWord = 1;
// As PlainMaker, marked as a next-word prediction.
void RecentMaker(std::string_view word, std::uint8_t priority, std::vector<Candidate>& out);

// Decodes within the word's bounds: a sequence cut by the end of the word, and a lead byte of a
// four-byte sequence with its continuation bytes, give U+FFFD. Continuation bytes are otherwise
// taken as they come; a three-byte value keeps its low 16 bits.
std::u16string DecodeDictionaryUtf8(std::string_view word);
