/*
 * Copies each word into a fixed buffer first, because the engine rewrites strings in place and the
 * caller's view must stay untouched. A word longer than kMaxWordUnits is cut by that copy, so its
 * tail is neither looked up nor learned.
 */
#include "ime/core/words/word_learning.h"

#include "ime/core/words/word_buffer.h"

void LearnChosenWord(LanguageEngine& engine, std::u16string_view word, bool capsLock,
                     const std::u16string& reading) {
  if (word.empty()) return;
  WordBuffer form = WordBufferOf(word);
  // A Western dictionary knows its words lower-cased and in its own coding.
  if (engine.IsWestern()) {
    engine.LowerString(form.data());
    engine.EncodeString(form.data());
  }
  engine.LearnWord(form.data(), capsLock ? 1 : 0, reading);
}

bool LearnKnownWord(LanguageEngine& engine, std::u16string_view word, bool capsLock, bool mixedLanguage,
                    const std::u16string& reading) {
  WordBuffer form = WordBufferOf(word);
  engine.LowerString(form.data());
  engine.EncodeString(form.data());
  const int caps = capsLock ? 1 : 0;
  // The lookup and the learning share one form and one caps value, so the entry raised is the one
  // found. A miss changes nothing in the engine, which leaves the caller free to call SaveNewWord.
  if (!engine.IsKnownWord(form.data(), caps, mixedLanguage)) return false;
  engine.LearnWord(form.data(), caps, reading);
  return true;
}

void SaveNewWord(LanguageEngine& engine, std::u16string_view word, bool capsLock,
                 const std::u16string& reading) {
  WordBuffer asTyped = WordBufferOf(word);
  engine.EncodeString(asTyped.data());
  engine.AddUserWord(asTyped.data(), capsLock ? 1 : 0, kNewWordLevel, reading);
}

Candidate RecentWordOf(LanguageEngine& engine, std::u16string_view word) {
  WordBuffer lowered = WordBufferOf(word);
  engine.LowerString(lowered.data());
  return Candidate(lowered.data(), 0);
}
