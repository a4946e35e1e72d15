#pragma once
// The input method's recent words: the last four words the user entered, in the dictionary's
// coding, which the engines read as the context of their next-word predictions.

#include <vector>

#include "engine/api/recent_words.h"

class KeyboardHost;

class RecentWordsQueue final : public RecentWords {
 public:
  // `host` gives the active engine that encodes each word added.
  explicit RecentWordsQueue(KeyboardHost* host);

  int Last(char16_t* out) override;
  void Clear() override;
  int Count() override;
  int At(char16_t* out, int index) override;
  // Nothing without an active engine or for an empty word; else keeps an encoded copy of the
  // word's first kMaxWordUnits units, dropping the oldest word when four are held.
  void Add(const Candidate& word) override;

 private:
  // Oldest first.
  std::vector<Candidate> words_;
  KeyboardHost* host_;
};
