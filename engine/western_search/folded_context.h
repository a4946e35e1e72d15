#pragma once
// The user's last words as the next-word search looks them up: lower-cased, so a word entered at
// the start of a sentence ("Don't"), the pronoun "I" or a name ("New York") finds the links the
// dictionary keeps under its small letters.

#include "engine/api/recent_words.h"
#include "engine/api/surface_provider.h"

class FoldedRecentWords final : public RecentWords {
 public:
  FoldedRecentWords(RecentWords* words, SurfaceProvider& provider) : words_(words), provider_(provider) {}
  // This view, or null when there are no recent words at all.
  RecentWords* View() { return words_ != nullptr ? this : nullptr; }

  int Last(char16_t* out) override { return At(out, 0); }
  void Clear() override {}
  int Count() override { return words_->Count(); }
  int At(char16_t* out, int index) override;
  // The context is read, never changed, through this view.
  void Add(const Candidate& /*word*/) override {}

 private:
  RecentWords* words_;
  SurfaceProvider& provider_;
};
