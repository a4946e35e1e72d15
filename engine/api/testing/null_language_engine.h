/*
 * Hands out one member vector from both candidate queries and answers the other lookups with
 * constants. The vector starts empty and nothing here fills or clears it, so what a derived engine
 * puts there comes back from both queries until that engine removes it. The character conversions
 * return their input, which makes display text and dictionary text the same.
 */
#pragma once
// A language engine for tests that knows no word: every query finds nothing and every operation
// gives its "absent word" answer. Test engines derive from it and override what they exercise.

#include <vector>

#include "engine/api/language_engine.h"

class NullLanguageEngine : public LanguageEngine {
 public:
  std::vector<Candidate>* GetCandidates(const std::vector<KeyInput>&, const std::vector<KeyInput>&, bool,
                                        bool, int, LetterTable, LetterTable, RecentWords*, bool, bool, int,
                                        std::u16string*) override {
    return &results_;
  }
  bool IsKnownWord(const char16_t*, int, bool) override { return false; }
  int AddUserWord(const char16_t*, int, int, const std::u16string&) override { return 0; }
  // Forwards to the candidate itself, so the pointer must not be null.
  void ReleaseCandidate(Candidate* candidate) override { candidate->Release(); }
  void LearnWord(const char16_t*, int, const std::u16string&) override {}
  std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>&, bool, RecentWords*) override {
    return &results_;
  }
  bool IsUserWord(const Candidate&) override { return false; }
  bool DeleteUserWord(const Candidate&) override { return false; }
  bool SetWordPriority(const Candidate&, int) override { return false; }
  void SetOptions(unsigned) override {}
  char16_t* GetWordVariant2(const char16_t*, int) override { return nullptr; }
  char16_t* GetWordVariant1(const char16_t*, int) override { return nullptr; }
  char16_t* GetWordVariant3(const char16_t*, int) override { return nullptr; }
  bool GetCompletions(const char16_t*, std::vector<Candidate>*) override { return false; }
  bool HasWordVariants(const char16_t*) override { return false; }
  void Reserved16() override {}
  // Null is harmless to delete[], so the null variants above can be passed back; a derived engine
  // that returns a real text must allocate it with new char16_t[].
  void FreeBuffer(char16_t* text) override { delete[] text; }
  // The unknown-word answer of a Western engine, in keeping with IsWestern below.
  int GetWordPriority(const char16_t*, int) override { return 255; }
  bool IsCapital(char16_t) override { return false; }
  char16_t ToUpperChar(char16_t c) override { return c; }
  char16_t ToLowerChar(char16_t c) override { return c; }
  char16_t UpperCodedChar(char16_t c) override { return c; }
  char16_t LowerCodedChar(char16_t c) override { return c; }
  char16_t EncodeChar(char16_t c) override { return c; }
  char16_t DecodeChar(char16_t c) override { return c; }
  bool LowerString(char16_t*) override { return false; }
  void UpperString(char16_t*) override {}
  void EncodeString(char16_t*) override {}
  void DecodeString(char16_t*) override {}
  bool IsChinese() override { return false; }
  bool IsWestern() override { return true; }

 protected:
  // Protected so that derived engines can fill it; callers receive its address, so it must outlive
  // their use of the result.
  std::vector<Candidate> results_;
};
