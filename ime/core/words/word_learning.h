#pragma once
// What a word the user enters teaches the language engine: the keyboard's commits call these, and
// so do the tools that measure typing, so a measurement that learns learns what the device does.

#include <string>
#include <string_view>

#include "engine/api/candidate.h"
#include "engine/api/language_engine.h"

// The level a saved new word starts at.
inline constexpr int kNewWordLevel = 4;

// The learning step of every chosen word, a next-word prediction included.
void LearnChosenWord(LanguageEngine& engine, std::u16string_view word, bool capsLock,
                     const std::u16string& reading);

// The learning of a committed word: a word the engine knows (lower-cased, also in the other
// Western surfaces with mixed-language input) is learned again. Returns false for a new word,
// which the caller saves or asks about.
bool LearnKnownWord(LanguageEngine& engine, std::u16string_view word, bool capsLock, bool mixedLanguage,
                    const std::u16string& reading);

// A new word kept among the user's words as typed, its capitals included.
void SaveNewWord(LanguageEngine& engine, std::u16string_view word, bool capsLock,
                 const std::u16string& reading);

// The recent word a commit adds: lower-cased display characters (the recent words encode their
// own copy), so the next-word search finds a sentence's capitalised first word too.
Candidate RecentWordOf(LanguageEngine& engine, std::u16string_view word);
