#pragma once
// The word engine of one surface, as the input method and the other engines reach it. The order of
// the operations is part of the interface between the DLLs.
//
// Words cross as zero-terminated UTF-16 text of at most kMaxWordUnits units, in the dictionary's
// coding where the operation works on dictionary words. The vector returned by GetCandidates and
// GetAssociatedCandidates is the engine's own: refilled by its next search and gone with the
// engine; until then the caller may reorder it and edit its words in place. Texts returned by the
// word-variant operations are freed with FreeBuffer of the same engine. Engines report failure by
// their result (null, empty, 0, 255) and throw nothing of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/api/candidate.h"
#include "engine/api/key_input.h"
#include "engine/api/recent_words.h"
#include "engine/api/word_limits.h"

class LanguageEngine {
 public:
  // Closes the engine's dictionaries; a vector it returned dies with it.
  virtual ~LanguageEngine() = default;

  // Candidates for a typed key sequence. `keyboardType` selects how letter-key codes index the
  // tables (KeyboardType). `secondLetters` serves the second pass; `recent` (may be null) the
  // next-word predictions; `chosenSpellingKeys` counts the leading keys a chosen spelling fixed.
  // A Chinese engine leaves the reading of its best sentence in `sentenceReading` ("" when none).
  virtual std::vector<Candidate>* GetCandidates(const std::vector<KeyInput>& keys,
                                                const std::vector<KeyInput>& strokes, bool capsLock,
                                                bool secondPass, int keyboardType, LetterTable letters,
                                                LetterTable secondLetters, RecentWords* recent,
                                                bool composing, bool mixedLanguage, int chosenSpellingKeys,
                                                std::u16string* sentenceReading) = 0;
  // `askOtherEngines`: also ask the other Western engines.
  virtual bool IsKnownWord(const char16_t* word, int capsLock, bool askOtherEngines) = 0;
  virtual int AddUserWord(const char16_t* word, int capsLock, int level, const std::u16string& reading) = 0;
  virtual void ReleaseCandidate(Candidate* candidate) = 0;
  // The word was used again: raises its level.
  virtual void LearnWord(const char16_t* word, int capsLock, const std::u16string& reading) = 0;
  // Predictions after a commit: the next words of the recent words.
  virtual std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>& keys, bool capsLock,
                                                          RecentWords* recent) = 0;
  virtual bool IsUserWord(const Candidate& candidate) = 0;
  virtual bool DeleteUserWord(const Candidate& candidate) = 0;
  virtual bool SetWordPriority(const Candidate& candidate, int level) = 0;
  virtual void SetOptions(unsigned flags) = 0;
  // The word's variants of modes 2, 1 and 3: a new text for FreeBuffer, or null.
  virtual char16_t* GetWordVariant2(const char16_t* word, int capsLock) = 0;
  virtual char16_t* GetWordVariant1(const char16_t* word, int capsLock) = 0;
  virtual char16_t* GetWordVariant3(const char16_t* word, int capsLock) = 0;
  // Appends the word's completions to the caller's vector; true when the vector is not empty.
  virtual bool GetCompletions(const char16_t* word, std::vector<Candidate>* completions) = 0;
  virtual bool HasWordVariants(const char16_t* word) = 0;
  virtual void Reserved16() = 0;
  // Frees a text of the word-variant operations; null does nothing.
  virtual void FreeBuffer(char16_t* text) = 0;
  // The word's level; a Western engine answers 255 for a word it does not know.
  virtual int GetWordPriority(const char16_t* word, int capsLock) = 0;

  // Character and case conversions of the surface (the provider's own operations).
  virtual bool IsCapital(char16_t c) = 0;
  virtual char16_t ToUpperChar(char16_t c) = 0;
  virtual char16_t ToLowerChar(char16_t c) = 0;
  virtual char16_t UpperCodedChar(char16_t c) = 0;
  virtual char16_t LowerCodedChar(char16_t c) = 0;
  virtual char16_t EncodeChar(char16_t c) = 0;
  virtual char16_t DecodeChar(char16_t c) = 0;
  // In place; true when a capital was lowered.
  virtual bool LowerString(char16_t* text) = 0;
  virtual void UpperString(char16_t* text) = 0;
  virtual void EncodeString(char16_t* text) = 0;
  virtual void DecodeString(char16_t* text) = 0;

  virtual bool IsChinese() = 0;
  virtual bool IsWestern() = 0;
};
