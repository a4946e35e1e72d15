#pragma once
// The engine of a surface whose Western-format image holds words of any script in UTF-8, found by
// the letters of their codes (wubi codes, stroke sequences). It searches only its own image: no
// recent words, user words, other engines or compounds, and no capitals laid over the words. Its
// next-word candidates are those of the Chinese surface beside it.

#include <functional>
#include <string>
#include <vector>

#include "engine/western_engine/western_engine.h"

class MixedEngine : public WesternEngine {
 public:
  // The engine of a surface folder, or null when the folder has no provider.
  using EngineOfFolder = std::function<LanguageEngine*(const std::u16string& folder)>;

  MixedEngine(std::u16string folder, SurfaceProvider& provider, EngineOfFolder engineOfFolder);

  std::vector<Candidate>* GetCandidates(const std::vector<KeyInput>& keys,
                                        const std::vector<KeyInput>& strokes, bool capsLock, bool secondPass,
                                        int keyboardType, LetterTable letters, LetterTable secondLetters,
                                        RecentWords* recent, bool composing, bool mixedLanguage,
                                        int chosenSpellingKeys, std::u16string* sentenceReading) override;
  std::vector<Candidate>* GetAssociatedCandidates(const std::vector<KeyInput>& keys, bool capsLock,
                                                  RecentWords* recent) override;
  // Bit 3 keeps the single characters of the lowest levels in the lists.
  void SetOptions(unsigned flags) override;
  bool IsKnownWord(const char16_t* word, int capsLock, bool askOtherEngines) override;
  int AddUserWord(const char16_t* word, int capsLock, int level, const std::u16string& reading) override;
  bool IsChinese() override;
  bool IsWestern() override;

  // The folder of the Chinese surface beside this one: "cht" for a surface named as Traditional
  // Chinese, else "chinese".
  std::u16string ChineseSiblingFolder();

 private:
  LanguageEngine* FindChineseSibling();

  EngineOfFolder engineOfFolder_;
  std::vector<Candidate> results_;
  bool keepSingles_ = true;
};
