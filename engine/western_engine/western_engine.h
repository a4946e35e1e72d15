#pragma once
// The engine of an alphabetic surface: it owns the surface's dictionaries, ranks the candidates of
// a key sequence from the Western searches, predicts the next word after a commit and learns: a
// committed dictionary word climbs a level, the user's own words are kept with their levels, and
// words are deleted or re-ranked on request. Every change is written to its file at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/language_engine.h"
#include "engine/api/surface_provider.h"
#include "engine/western/western_dictionary.h"
#include "engine/western_engine/peer_engines.h"
#include "engine/western_search/search_state.h"

class WesternEngine : public LanguageEngine {
 public:
  // Opens the folder's image and user word list; `peers` names the engines that mixed-language
  // input consults.
  WesternEngine(std::u16string folder, SurfaceProvider& provider, PeerEngineSource peers);
  ~WesternEngine() override = default;
  WesternEngine(const WesternEngine&) = delete;
  WesternEngine& operator=(const WesternEngine&) = delete;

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

  // The words the first keys spell exactly, as this engine's result list: the English words a
  // Chinese surface offers during mixed-language input.
  std::vector<Candidate>* PrefixWordCandidates(const std::vector<KeyInput>& keys, bool capsLock,
                                               int keyboardType, LetterTable letters);

 protected:
  // What an engine built on this one searches and answers with.
  const WesternDictionary& Dictionary() const { return dictionary_; }
  SurfaceProvider& Provider() const { return provider_; }
  const std::u16string& Folder() const { return folder_; }

 private:
  // The candidates of the other Western engines for the same keys, recoded for this surface and
  // ranked below this surface's own.
  void AddPeerCandidates(const std::vector<KeyInput>& keys, const std::vector<KeyInput>& strokes,
                         bool capsLock, bool secondPass, int keyboardType, LetterTable letters,
                         LetterTable secondLetters, RecentWords* recent, bool composing,
                         int chosenSpellingKeys);
  // The 8-bit key of a word, lower-cased; nothing for a word no dictionary can hold (too long, a
  // unit beyond the dictionary letters).
  std::optional<std::string> LowerKeyOf(std::u16string_view word);
  char16_t* Variant(const char16_t* word, std::uint8_t mode) const;

  std::u16string folder_;
  SurfaceProvider& provider_;
  PeerEngineSource peers_;
  WesternDictionary dictionary_;
  EngineSearchState search_{dictionary_, provider_, {}, {}};
};
