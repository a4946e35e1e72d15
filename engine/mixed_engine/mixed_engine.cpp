#include "engine/mixed_engine/mixed_engine.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/candidate_list.h"
#include "engine/mixed_engine/code_letters.h"
#include "engine/mixed_engine/stroke_keys.h"
#include "engine/western_engine/completion_passes.h"
#include "engine/western_engine/word_arguments.h"
#include "engine/western_search/candidate_steps.h"
#include "engine/western_search/search_context.h"

namespace {

constexpr unsigned kKeepSinglesOption = 8;
// A list this long after the exact words needs no longer words.
constexpr std::size_t kMaxListForLongerWords = 5;
constexpr std::size_t kMaxCandidates = 20;

constexpr std::u16string_view kTraditionalName = u"繁体中文";
constexpr std::u16string_view kTraditionalFolder = u"cht";
constexpr std::u16string_view kSimplifiedFolder = u"chinese";

using Iterator = std::vector<Candidate>::iterator;

// The position may equal the size, which gives the end of the list.
Iterator At(std::vector<Candidate>& list, std::size_t position) {
  return list.begin() + static_cast<std::ptrdiff_t>(position);
}

// A word the Western user list cannot hold: a unit beyond the 8-bit dictionary letters, as every
// Chinese word has.
bool BeyondEightBits(std::u16string_view word) {
  return std::any_of(word.begin(), word.end(), [](char16_t unit) { return unit > 0xFF; });
}

}  // namespace

// The base class gets a peer lookup that returns an empty list, so it has no other engines to ask.
MixedEngine::MixedEngine(std::u16string folder, SurfaceProvider& provider, EngineOfFolder engineOfFolder)
    : WesternEngine(std::move(folder), provider,
                    [](const LanguageEngine*) { return std::vector<PeerEngine>{}; }),
      engineOfFolder_(std::move(engineOfFolder)) {}

std::vector<Candidate>* MixedEngine::GetCandidates(const std::vector<KeyInput>& typedKeys,
                                                   const std::vector<KeyInput>& /*strokes*/,
                                                   bool /*capsLock*/, bool secondPass, int keyboardType,
                                                   LetterTable letters, LetterTable secondLetters,
                                                   RecentWords* /*recent*/, bool /*composing*/,
                                                   bool /*mixedLanguage*/, int /*chosenSpellingKeys*/,
                                                   std::u16string* /*sentenceReading*/) {
  std::vector<Candidate>& list = results_;
  list.clear();
  const std::vector<KeyInput> keys = StrokeKeysAsGroups(typedKeys);
  std::vector<std::string> codeLetters;
  std::vector<std::string> secondCodeLetters;
  if (keyboardType == kKeyboardPhonePad) {
    codeLetters = PhonePadTableWithStrokes(letters);
    secondCodeLetters = PhonePadTableWithStrokes(secondLetters);
    letters = codeLetters;
    secondLetters = secondCodeLetters;
  } else if (keyboardType == kKeyboardFullQwerty) {
    codeLetters = OwnLettersOnly(letters);
    secondCodeLetters = OwnLettersOnly(secondLetters);
    letters = codeLetters;
    secondLetters = secondCodeLetters;
  }
  const std::size_t k = keys.size();
  const auto dropSingles = [&] {
    if (!keepSingles_) DropSingleLowCandidates(list);
  };

  SearchContext first(Dictionary(), keys, KeyMap(letters, keyboardType));
  first.BuildFrontier();
  first.ExactPassUtf8(list);
  dropSingles();
  std::optional<SearchContext> second;
  if (secondPass) {
    const std::size_t before = list.size();
    second.emplace(Dictionary(), keys, KeyMap(secondLetters, keyboardType));
    second->BuildFrontier();
    second->ExactPassUtf8(list);
    DemoteFrom(list, before);
    dropSingles();
  }
  std::stable_sort(list.begin(), list.end(), CandidateByPriority);
  const std::size_t exact = list.size();
  if (exact > kMaxListForLongerWords) return &list;

  AddCompletions(first, second ? &*second : nullptr, &SearchContext::ExtendPassUtf8, k, exact, list);
  dropSingles();
  if (list.size() > kMaxCandidates) {
    std::stable_sort(At(list, exact), list.end(), CandidateByPriority);
    list.erase(At(list, kMaxCandidates), list.end());
  }
  RemoveDuplicateCandidates(list);
  RankByLengthThenPriority(list, exact);
  return &list;
}

// The list belongs to the sibling engine, not to this one; null when there is no sibling.
std::vector<Candidate>* MixedEngine::GetAssociatedCandidates(const std::vector<KeyInput>& keys, bool capsLock,
                                                             RecentWords* recent) {
  LanguageEngine* sibling = FindChineseSibling();
  return sibling != nullptr ? sibling->GetAssociatedCandidates(keys, capsLock, recent) : nullptr;
}

void MixedEngine::SetOptions(unsigned flags) { keepSingles_ = (flags & kKeepSinglesOption) != 0; }

bool MixedEngine::IsKnownWord(const char16_t* word, int capsLock, bool askOtherEngines) {
  // A word of another script came from this surface's own image: it is learned as known, never
  // offered to the user list, which would keep only the low byte of each character.
  const std::optional<std::u16string_view> text = WordArgument(word);
  if (text && BeyondEightBits(*text)) return true;
  return WesternEngine::IsKnownWord(word, capsLock, askOtherEngines);
}

int MixedEngine::AddUserWord(const char16_t* word, int capsLock, int level, const std::u16string& reading) {
  const std::optional<std::u16string_view> text = WordArgument(word);
  // One wide unit is enough: "ab我" is refused with 0, while "zebra" goes on to the base class. The
  // test stands here too, so that a caller who skips IsKnownWord can't get such a word into the
  // list.
  if (text && BeyondEightBits(*text)) return 0;
  return WesternEngine::AddUserWord(word, capsLock, level, reading);
}

bool MixedEngine::IsChinese() { return false; }
bool MixedEngine::IsWestern() { return false; }

// Replaces the last part of this surface's folder: "\Surfaces\wubi" becomes "\Surfaces\chinese" or
// "\Surfaces\cht". A null surface name counts as empty and leads to "chinese".
std::u16string MixedEngine::ChineseSiblingFolder() {
  const std::u16string& folder = Folder();
  const std::size_t separator = folder.find_last_of(u'\\');
  std::u16string sibling = separator == std::u16string::npos ? std::u16string() : folder.substr(0, separator);
  const char16_t* name = Provider().GetName();
  const std::u16string_view surfaceName = name != nullptr ? std::u16string_view(name) : std::u16string_view();
  // The name must go on after the prefix: "繁体中文 (倉頡)" gives "cht", but "繁体中文" alone gives
  // "chinese".
  const bool traditional =
      surfaceName.size() > kTraditionalName.size() && surfaceName.starts_with(kTraditionalName);
  sibling += u'\\';
  sibling += traditional ? kTraditionalFolder : kSimplifiedFolder;
  return sibling;
}

// Looked up on each call and not stored, so no pointer to the sibling is held between calls.
LanguageEngine* MixedEngine::FindChineseSibling() {
  return engineOfFolder_ ? engineOfFolder_(ChineseSiblingFolder()) : nullptr;
}
