#pragma once
// A language engine for tests of the input method's word handling. Its dictionary coding moves
// the Latin-1 letters à..ÿ to 0x80..0x9F and À..Þ to 0xA0..0xBE, so an encoded word never equals
// its display form; its case mapping is the keyboard's own. Searches find nothing; priority
// changes and options are recorded.

#include <string>
#include <utility>
#include <vector>

#include "engine/api/testing/null_language_engine.h"
#include "platform/text/utf16.h"

class FakeLanguageEngine : public NullLanguageEngine {
 public:
  explicit FakeLanguageEngine(bool western = true) : western_(western) {}

  // Every SetWordPriority call: the candidate's word and the level.
  std::vector<std::pair<std::u16string, int>> priorityChanges;

  // The flags of the last SetOptions call; none yet: ~0.
  unsigned options = ~0u;
  void SetOptions(unsigned flags) override { options = flags; }

  bool SetWordPriority(const Candidate& candidate, int level) override {
    priorityChanges.emplace_back(candidate.word.View(), level);
    return true;
  }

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
};
