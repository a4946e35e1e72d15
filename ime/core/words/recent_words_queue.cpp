/*
 * Keeps a short history of entered words, encoded once on Add and copied out unchanged by At and
 * Last. Both directions cut a word through BoundedWord, so stored and delivered text obey the same
 * limit.
 */
#include "ime/core/words/recent_words_queue.h"

#include <algorithm>
#include <string_view>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/host/keyboard_host.h"

namespace {

// The part of a word the engines see: up to its terminator, at most kMaxWordUnits units.
std::u16string_view BoundedWord(const CompactString& word) {
  const std::u16string_view units = word.View();
  // Without a terminator find returns npos, the largest size, so min picks kMaxWordUnits and
  // substr clips that to the real length.
  return units.substr(0, std::min(units.find(u'\0'), kMaxWordUnits));
}

// Fills all kWordBufferUnits units of `out`: the word, then zeros.
void CopyWord(const Candidate& candidate, char16_t* out) {
  std::fill_n(out, kWordBufferUnits, u'\0');
  const std::u16string_view word = BoundedWord(candidate.word);
  std::copy(word.begin(), word.end(), out);
}

}  // namespace

RecentWordsQueue::RecentWordsQueue(KeyboardHost* host) : host_(host) { words_.reserve(kCapacity); }

int RecentWordsQueue::Last(char16_t* out) { return At(out, 0); }

void RecentWordsQueue::Clear() { words_.clear(); }

int RecentWordsQueue::Count() { return static_cast<int>(words_.size()); }

int RecentWordsQueue::At(char16_t* out, int index) {
  if (index < 0 || index >= Count()) return 0;
  // Index 0 is the newest word, at the back: with four held, index 3 reads words_[0].
  CopyWord(words_[words_.size() - 1 - static_cast<std::size_t>(index)], out);
  return 1;
}

void RecentWordsQueue::Add(const Candidate& word) {
  LanguageEngine* engine = host_ != nullptr ? host_->ActiveEngine() : nullptr;
  const std::u16string_view text = BoundedWord(word.word);
  if (engine == nullptr || text.empty()) return;
  // The zeros behind the copied units terminate the text for EncodeString.
  char16_t encoded[kWordBufferUnits] = {};
  std::copy(text.begin(), text.end(), encoded);
  engine->EncodeString(encoded);

  // Erasing before appending keeps the vector within its reserved capacity.
  if (words_.size() == static_cast<std::size_t>(kCapacity)) words_.erase(words_.begin());
  Candidate& stored = words_.emplace_back(word);
  stored.word = CompactString(encoded);
}
