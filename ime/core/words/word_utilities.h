#pragma once
// Candidate words between the dictionary and the screen: decoding them from the dictionary's
// coding, giving them back the capitals the user typed, and changing a word's priority.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/api/candidate.h"
#include "platform/base/win_types.h"

class LanguageEngine;

// The width of a text in the device context's font, plus four layout units.
int PaddedTextWidth(std::u16string_view text, HDC dc);

// Appends the index of every capital among the first kMaxWordUnits units of a terminated word;
// a null word adds nothing.
void CapitalPositions(std::vector<int>& positions, const char16_t* word, LanguageEngine& engine);

// Capitals in place: the whole word when `whole` is set, else the letters at `positions` that lie
// inside the word's first kMaxWordUnits units. A null word is left alone.
void ApplyCapitals(const std::vector<int>& positions, char16_t* word, bool whole, LanguageEngine& engine);

// Decodes every candidate word in place, then applies the capitals when `whole` is set or there
// are positions.
void DecodeCandidates(const std::vector<int>& positions, std::vector<Candidate>& candidates, bool whole,
                      LanguageEngine& engine);
void DecodeCandidates(std::vector<Candidate>& candidates, bool whole, LanguageEngine& engine);

// Levels handed to the engine for a word the user marks.
inline constexpr int kLowPriorityLevel = 2;
inline constexpr int kHighPriorityLevel = 6;
// A Western word of at most kShortWordUnits units marked high gets this level instead.
inline constexpr int kHighPriorityShortWesternLevel = 5;
inline constexpr std::size_t kShortWordUnits = 4;

// Marks a word high or low priority in the engine's dictionary; nothing without an engine.
void MarkWordPriority(std::u16string_view word, LanguageEngine* engine, bool high);
