#pragma once
// The engine of a Chinese surface folder ("chinese" Simplified, "cht" Traditional): candidates for
// typed pinyin keys (spelled in full, by initials, narrowed by strokes, optionally as a whole
// sentence and with English words), the words that follow a commit, word tests, learning and the
// user's own words. Words of ASCII letters only belong to the sibling "english" surface.

#include <functional>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "engine/chinese/chinese_dictionaries.h"

class CandidateCollector;
struct SentenceLattice;
class WesternEngine;

// The English engine beside a Chinese folder, or null.
using EnglishEngineSource = std::function<WesternEngine*(const std::u16string& folder)>;

class ChineseEngine : public LanguageEngine {
 public:
  // Throws std::runtime_error when the folder's chs.img can't be used (it was reported).
  ChineseEngine(std::u16string folder, EnglishEngineSource english);
  ~ChineseEngine() override;
  ChineseEngine(const ChineseEngine&) = delete;
  ChineseEngine& operator=(const ChineseEngine&) = delete;

  std::vector<Candidate>* GetCandidates(const std::vector<KeyInput>& keys,
                                        const std::vector<KeyInput>& strokes, bool capsLock, bool secondPass,
                                        int keyboardType, LetterTable letters, LetterTable secondLetters,
                                        RecentWords* recent, bool composing, bool mixedLanguage,
                                        int chosenSpellingKeys, std::u16string* sentenceReading) override;
  bool IsKnownWord(const char16_t* word, int capsLock, bool askOtherEngines) override;
  int AddUserWord(const char16_t* word, int capsLock, int level, const std::u16string& reading) override;
  void ReleaseCandidate(Candidate* candidate) override;
  void LearnWord(const char16_t* word, int capsLock, const std::u16string& reading) override;
  std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>& keys, bool capsLock,
                                                  RecentWords* recent) override;
  bool IsUserWord(const Candidate& candidate) override;
  bool DeleteUserWord(const Candidate& candidate) override;
  bool SetWordPriority(const Candidate& candidate, int level) override;
  void SetOptions(unsigned flags) override;
  char16_t* GetWordVariant2(const char16_t* word, int capsLock) override;
  char16_t* GetWordVariant1(const char16_t* word, int capsLock) override;
  char16_t* GetWordVariant3(const char16_t* word, int capsLock) override;
  bool GetCompletions(const char16_t* word, std::vector<Candidate>* completions) override;
  bool HasWordVariants(const char16_t* word) override;
  void Reserved16() override;
  void FreeBuffer(char16_t* text) override;
  int GetWordPriority(const char16_t* word, int capsLock) override;
  bool IsCapital(char16_t c) override;
  char16_t ToUpperChar(char16_t c) override;
  char16_t ToLowerChar(char16_t c) override;
  char16_t UpperCodedChar(char16_t c) override;
  char16_t LowerCodedChar(char16_t c) override;
  char16_t EncodeChar(char16_t c) override;
  char16_t DecodeChar(char16_t c) override;
  bool LowerString(char16_t* text) override;
  void UpperString(char16_t* text) override;
  void EncodeString(char16_t* text) override;
  void DecodeString(char16_t* text) override;
  bool IsChinese() override;
  bool IsWestern() override;

 private:
  // Every operation makes this engine's tables and stores the search state's first: another
  // Chinese engine may have published its own since.
  void Publish() const;
  WesternEngine* English() const;
  void AddContext(CandidateCollector& collector, RecentWords& recent,
                  const std::vector<std::string>& keyLetters);
  // The sentence of the letters as typed, without the neighbours mistyping correction adds; empty
  // when the keys carry no neighbours or the letters make no sentence.
  Candidate ExactSentence(std::string_view exactLetters, int chosenSpellingKeys,
                          Candidate* leadingWord) const;
  void MergeEnglish(std::vector<Candidate> english, int keyCount, CandidateCollector& collector) const;

  std::u16string folder_;
  EnglishEngineSource english_;
  ChineseDictionaries dictionaries_;
  std::vector<Candidate> results_;
  bool rareCharacters_ = false;
  bool wholeSentence_ = false;
};
