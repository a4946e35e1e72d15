#include "engine/chinese_engine/chinese_engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/chinese/associations.h"
#include "engine/chinese/dictionary_write_lock.h"
#include "engine/chinese/search_state.h"
#include "engine/chinese/user_dictionary_writer.h"
#include "engine/chinese/word_lookups.h"
#include "engine/core/candidate_list.h"
#include "engine/western_engine/western_engine.h"

namespace {

// Options of SetOptions.
constexpr unsigned kVagueInput = 1u << 0;
constexpr unsigned kRareCharacters = 1u << 3;
constexpr unsigned kWholeSentence = 1u << 4;
// The level a learned English word of the Chinese surface takes in the English user words.
constexpr int kEnglishUserLevel = 4;

// At most a word's length of units, up to its terminator.
std::u16string_view WordOf(const char16_t* word) {
  // Null becomes an empty view, so callers need to test for emptiness only. The view borrows the
  // caller's buffer and must not outlive it.
  if (!word) return {};
  std::size_t length = 0;
  while (length < kMaxWordUnits && word[length] != 0) ++length;
  return {word, length};
}

// True for an empty word as well, so AddUserWord has to turn that one away first.
bool IsAsciiLetters(std::u16string_view word) {
  return std::all_of(word.begin(), word.end(),
                     [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

}  // namespace

ChineseEngine::ChineseEngine(std::u16string folder, EnglishEngineSource english)
    : folder_(std::move(folder)), english_(std::move(english)) {
  // Throwing here keeps Publish from running on tables that did not open.
  if (!dictionaries_.Open(folder_)) throw std::runtime_error("the Chinese system dictionary can't be used");
  Publish();
}

ChineseEngine::~ChineseEngine() = default;

void ChineseEngine::Publish() const { dictionaries_.Publish(); }

// Replaces the last part of the folder path, so a path ending in \chinese or \cht leads to
// \english beside it. The source is asked anew on each call, so an English surface opened after
// this engine is still found. Callers must accept null.
WesternEngine* ChineseEngine::English() const {
  const std::size_t cut = folder_.rfind(u'\\');
  if (!english_ || cut == std::u16string::npos) return nullptr;
  return english_(folder_.substr(0, cut) + u"\\english");
}

bool ChineseEngine::IsKnownWord(const char16_t* word, int, bool) {
  Publish();
  return IsKnownChineseWord(WordOf(word));
}

// Returns 0 only when a Chinese word could not be stored. An empty word counts as done, and so
// does an ASCII word, whatever the English engine does with it.
int ChineseEngine::AddUserWord(const char16_t* wordText, int capsLock, int,
                               const std::u16string& readingText) {
  const std::u16string_view word = WordOf(wordText);
  if (word.empty()) return 1;
  if (IsAsciiLetters(word)) {
    WesternEngine* english = English();
    // The English engine takes a terminated string, while the view may have been cut at
    // kMaxWordUnits with no terminator after it.
    const std::u16string copy(word);
    if (english && !english->IsKnownWord(copy.c_str(), capsLock, false))
      english->AddUserWord(copy.c_str(), capsLock, kEnglishUserLevel, copy);
    return 1;
  }
  Publish();
  // A reading of anything but typed letters says nothing of the syllables.
  const bool letters =
      std::all_of(readingText.begin(), readingText.end(), [](char16_t c) { return c <= 0xFF; });
  DictionaryFile* file = dictionaries_.UserFile();
  if (!file) return 0;
  // Nothing stored (the lock stayed busy, a character has no reading) is not reported as stored.
  return LearnChineseWord(*file, *dictionaries_.User(), word, letters ? readingText : std::u16string()) ? 1
                                                                                                        : 0;
}

void ChineseEngine::ReleaseCandidate(Candidate* candidate) {
  if (candidate) candidate->Release();
}

// The priority is raised by the word alone; the reading it was typed with is ignored.
void ChineseEngine::LearnWord(const char16_t* word, int, const std::u16string&) {
  Publish();
  RaiseChineseWordPriority(WordOf(word));
}

std::vector<Candidate>* ChineseEngine::GetAssociatedCandidates(const std::vector<KeyInput>&, bool,
                                                               RecentWords* recent) {
  results_.clear();
  char16_t last[kWordBufferUnits] = {};
  if (!recent || !recent->Last(last) || last[0] == 0) return &results_;
  Publish();
  const std::u16string_view word = WordOf(last);
  CollectAssociations(results_, word);
  // The image keeps few words longer than the common words that start them (我们 begins none), so
  // a word with no continuation of its own offers what follows its last character.
  if (results_.empty() && word.size() > 1) CollectAssociations(results_, word.substr(word.size() - 1));
  // A continuation stored under two readings of the context word is offered once.
  RemoveDuplicateCandidates(results_);
  return &results_;
}

bool ChineseEngine::IsUserWord(const Candidate& candidate) {
  Publish();
  return IsChineseUserWord(candidate.word.View());
}

// The lock is held from before the deletion until the flush has run, and is released on return.
// False can mean no user dictionary, a busy lock or a word that was not there.
bool ChineseEngine::DeleteUserWord(const Candidate& candidate) {
  if (!dictionaries_.User()) return false;
  const DictionaryWriteLock lock;
  if (!lock.Held()) return false;
  Publish();
  const bool deleted = DeleteChineseUserWord(candidate.word.View());
  // A deletion is flushed like an addition, so the word does not come back after a power loss.
  if (deleted) UserDictionaryWriter(*dictionaries_.UserFile(), *dictionaries_.User()).Flush();
  return deleted;
}

bool ChineseEngine::SetWordPriority(const Candidate& candidate, int level) {
  Publish();
  return SetChineseWordPriority(candidate.word.View(), level);
}

// Each call sets all three options, so a bit left out switches its option off: 16 turns whole
// sentences on and the other two off. The first two go into the search state the Chinese engines
// share, while the sentence option stays with this engine.
void ChineseEngine::SetOptions(unsigned flags) {
  ChineseSearchState& state = SearchState();
  state.vagueInput = (flags & kVagueInput) != 0;
  rareCharacters_ = (flags & kRareCharacters) != 0;
  state.rareCharacters = rareCharacters_;
  wholeSentence_ = (flags & kWholeSentence) != 0;
}

int ChineseEngine::GetWordPriority(const char16_t* word, int) {
  Publish();
  return ChineseWordPriority(WordOf(word));
}

// No variant is ever handed out, which is why FreeBuffer has nothing to release.
char16_t* ChineseEngine::GetWordVariant2(const char16_t*, int) { return nullptr; }
char16_t* ChineseEngine::GetWordVariant1(const char16_t*, int) { return nullptr; }
char16_t* ChineseEngine::GetWordVariant3(const char16_t*, int) { return nullptr; }
bool ChineseEngine::GetCompletions(const char16_t*, std::vector<Candidate>*) { return false; }
bool ChineseEngine::HasWordVariants(const char16_t*) { return false; }
void ChineseEngine::Reserved16() {}
void ChineseEngine::FreeBuffer(char16_t*) {}
// Chinese characters have no case and this engine keeps text uncoded, so the conversions return
// their input, Latin letters included, and the string forms leave the text untouched.
bool ChineseEngine::IsCapital(char16_t) { return false; }
char16_t ChineseEngine::ToUpperChar(char16_t c) { return c; }
char16_t ChineseEngine::ToLowerChar(char16_t c) { return c; }
char16_t ChineseEngine::UpperCodedChar(char16_t c) { return c; }
char16_t ChineseEngine::LowerCodedChar(char16_t c) { return c; }
char16_t ChineseEngine::EncodeChar(char16_t c) { return c; }
char16_t ChineseEngine::DecodeChar(char16_t c) { return c; }
bool ChineseEngine::LowerString(char16_t*) { return false; }
void ChineseEngine::UpperString(char16_t*) {}
void ChineseEngine::EncodeString(char16_t*) {}
void ChineseEngine::DecodeString(char16_t*) {}
bool ChineseEngine::IsChinese() { return true; }
bool ChineseEngine::IsWestern() { return false; }
