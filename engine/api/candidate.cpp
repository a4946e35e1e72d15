/*
 * Builds candidates from a word and its reading, and later frees their strings or lowers their
 * priority in place.
 */
#include "engine/api/candidate.h"

Candidate::Candidate(const CompactString& word, std::u16string_view reading, std::uint8_t priority,
                     std::uint8_t demoted, std::uint8_t kind)
    : word(word), reading(reading), priority(priority), demoted(demoted), kind(kind) {}

Candidate::Candidate(const char16_t* word, std::u16string_view reading, std::uint8_t priority,
                     std::uint8_t demoted, std::uint8_t kind)
    : word(word), reading(reading), priority(priority), demoted(demoted), kind(kind) {}

// The reading is taken from the member, not the parameter; this relies on `word` being declared
// before `reading`.
Candidate::Candidate(const char16_t* word, std::uint8_t priority)
    : word(word), reading(this->word.View()), priority(priority) {}

void Candidate::Release() {
  word = CompactString();
  // The swap gives the buffer to a temporary that frees it; clear() could keep the capacity.
  std::u16string().swap(reading);
}

void Candidate::Demote() {
  demoted = 1;
  if (priority >= 3 && priority <= 5) {
    --priority;
  } else if (priority == 6 || priority == 7) {
    priority = 5;
  }
}
