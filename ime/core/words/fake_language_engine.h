#pragma once
// A language engine for tests of the input method's word handling. Its dictionary coding moves
// the Latin-1 letters à..ÿ to 0x80..0x9F and À..Þ to 0xA0..0xBE, so an encoded word never equals
// its display form; its case mapping is the keyboard's own. Searches find nothing; priority
// changes are recorded.

#include <string>
#include <utility>
#include <vector>

#include "engine/api/language_engine.h"
#include "platform/text/utf16.h"

class FakeLanguageEngine : public LanguageEngine {
 public:
  explicit FakeLanguageEngine(bool western = true) : western_(western) {}

  // Every SetWordPriority call: the candidate's word and the level.
  std::vector<std::pair<std::u16string, int>> priorityChanges;

  std::vector<Candidate>* GetCandidates(const std::vector<KeyInput>&, const std::vector<KeyInput>&, bool,
                                        bool, int, LetterTable, LetterTable, RecentWords*, bool, bool, int,
                                        std::u16string*) override {
    return &results_;
  }
  bool IsKnownWord(const char16_t*, int, bool) override { return false; }
  int AddUserWord(const char16_t*, int, int, const std::u16string&) override { return 0; }
  void ReleaseCandidate(Candidate* candidate) override { candidate->Release(); }
  void LearnWord(const char16_t*, int, const std::u16string&) override {}
  std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>&, bool, RecentWords*) override {
    return &results_;
  }
  bool IsUserWord(const Candidate&) override { return false; }
  bool DeleteUserWord(const Candidate&) override { return false; }
  bool SetWordPriority(const Candidate& candidate, int level) override {
    priorityChanges.emplace_back(candidate.word.View(), level);
    return true;
  }
  void SetOptions(unsigned) override {}
  char16_t* GetWordVariant2(const char16_t*, int) override { return nullptr; }
  char16_t* GetWordVariant1(const char16_t*, int) override { return nullptr; }
  char16_t* GetWordVariant3(const char16_t*, int) override { return nullptr; }
  bool GetCompletions(const char16_t*, std::vector<Candidate>*) override { return false; }
  bool HasWordVariants(const char16_t*) override { return false; }
  void Reserved16() override {}
  void FreeBuffer(char16_t* text) override { delete[] text; }
  int GetWordPriority(const char16_t*, int) override { return 255; }

  bool IsCapital(char16_t c) override { return WideToLower(c) != c; }
  char16_t ToUpperChar(char16_t c) override { return WideToUpper(c); }
  char16_t ToLowerChar(char16_t c) override { return WideToLower(c); }
  char16_t UpperCodedChar(char16_t c) override { return EncodeChar(WideToUpper(DecodeChar(c))); }
  char16_t LowerCodedChar(char16_t c) override { return EncodeChar(WideToLower(DecodeChar(c))); }
  char16_t EncodeChar(char16_t c) override {
    if (c >= 0xE0 && c <= 0xFF) return static_cast<char16_t>(c - 0x60);
    if (c >= 0xC0 && c <= 0xDE) return static_cast<char16_t>(c - 0x20);
    return c;
  }
  char16_t DecodeChar(char16_t c) override {
    if (c >= 0x80 && c <= 0x9F) return static_cast<char16_t>(c + 0x60);
    if (c >= 0xA0 && c <= 0xBE) return static_cast<char16_t>(c + 0x20);
    return c;
  }
  bool LowerString(char16_t* text) override {
    bool lowered = false;
    for (; *text != 0; ++text) {
      lowered |= IsCapital(*text);
      *text = ToLowerChar(*text);
    }
    return lowered;
  }
  void UpperString(char16_t* text) override { Map(text, &FakeLanguageEngine::ToUpperChar); }
  void EncodeString(char16_t* text) override { Map(text, &FakeLanguageEngine::EncodeChar); }
  void DecodeString(char16_t* text) override { Map(text, &FakeLanguageEngine::DecodeChar); }

  bool IsChinese() override { return !western_; }
  bool IsWestern() override { return western_; }

 private:
  void Map(char16_t* text, char16_t (FakeLanguageEngine::*convert)(char16_t)) {
    for (; *text != 0; ++text) *text = (this->*convert)(*text);
  }

  bool western_;
  std::vector<Candidate> results_;
};
