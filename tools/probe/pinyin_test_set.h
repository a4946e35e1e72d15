#pragma once
// A pinyin conversion test set (lines "pinyin<TAB>hanzi") and how a converter's answers to it are
// scored: whole sentences right, characters right (the reference's length less the edit distance)
// and the time of each key.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PinyinTestLine {
  std::string pinyin;  // the letters typed, a..z
  std::u16string hanzi;
};

// Lines without a tab, with letters other than a..z in the pinyin, or without hanzi are skipped.
std::vector<PinyinTestLine> ParsePinyinTestSet(std::string_view text);

// The characters of want that got has right: want's length less their edit distance, at least 0.
std::size_t CharactersRight(std::u16string_view got, std::u16string_view want);

struct ConversionScore {
  std::size_t sentences = 0;
  std::size_t sentencesRight = 0;
  std::size_t characters = 0;
  std::size_t charactersRight = 0;
  std::size_t keys = 0;
  double totalMs = 0;
  double worstMs = 0;

  void AddKey(double milliseconds);
  // Returns whether the sentence was right.
  bool AddSentence(std::u16string_view got, std::u16string_view want);
  double CharacterAccuracy() const;
  double MeanMsPerKey() const;
};
