// What the engine learns and is told about words: known words, the user's own words, levels.
#include <array>

#include "engine/api/word_limits.h"
#include "engine/core/overlong_words.h"
#include "engine/western/user_words.h"
#include "engine/western_engine/western_engine.h"
#include "engine/western_engine/word_arguments.h"

namespace {

// A Western engine's answer for a word it does not know.
constexpr int kNoPriority = 255;

}  // namespace

std::optional<std::string> WesternEngine::LowerKeyOf(std::u16string_view word) {
  // The length check guards the copy into a fixed array. That array starts zero-filled, so the
  // copied text ends in a 0 where the lowering and the view built from the buffer both stop.
  if (word.size() > kMaxWordUnits) return std::nullopt;
  std::array<char16_t, kWordBufferUnits> buffer{};
  word.copy(buffer.data(), word.size());
  provider_.LowerString(buffer.data());
  // A unit the surface lowers to 0 would cut the word short, and a shorter word is another word.
  const std::u16string_view lowered(buffer.data());
  if (lowered.size() != word.size()) return std::nullopt;
  return DictionaryText(lowered);
}

bool WesternEngine::IsKnownWord(const char16_t* word, int capsLock, bool askOtherEngines) {
  // Null, empty and one-unit words count as known without a lookup.
  if (word == nullptr || word[0] == u'\0' || word[1] == u'\0') return true;
  const std::optional<std::u16string_view> text = WordArgument(word);
  if (!text) return false;
  if (const std::optional<std::string> key = LowerKeyOf(*text); key && dictionary_.ContainsWord(*key)) {
    return true;
  }
  if (!askOtherEngines) return false;
  for (const PeerEngine& peer : peers_(this)) {
    const std::optional<std::u16string> recoded = Recode(*text, provider_, *peer.provider);
    // Passing false keeps a peer from asking its own peers, this engine among them, which would
    // send the question round without end.
    if (recoded && peer.engine->IsKnownWord(recoded->c_str(), capsLock, false)) return true;
  }
  return false;
}

// Returns 1 for null or for a word with nothing left once its commit space is gone, though nothing
// is stored; 0 means the word was refused or its line not written.
int WesternEngine::AddUserWord(const char16_t* word, int, int level, const std::u16string&) {
  if (word == nullptr) return 1;
  // Has to stay ahead of the next line, which dereferences WordArgument's result without testing
  // it.
  if (RefuseOverlongWord(word)) return 0;
  const std::u16string_view written = WithoutCommitSpace(*WordArgument(word));
  if (written.empty()) return 1;
  // The list holds one word a line in display characters: a word that would not read back as
  // itself is refused rather than stored.
  if (Recode(written, provider_, provider_) != written) return 0;
  std::u16string lowered(written);
  for (char16_t& unit : lowered) unit = provider_.LowerCodedChar(unit);
  const std::optional<std::string> display = DictionaryText(written);
  const std::optional<std::string> key = DictionaryText(lowered);
  if (!display || !key || HoldsWhiteSpace(DisplayText(*display, provider_))) return 0;
  // The lowered form is the key and the written form travels beside it, so "York" is found under
  // "york" and keeps its capital.
  dictionary_.UserWords().Insert(*key, *display, level);
  return dictionary_.AppendUserWord(*display, level, provider_) ? 1 : 0;
}

void WesternEngine::LearnWord(const char16_t* word, int, const std::u16string&) {
  const std::optional<std::u16string_view> given = WordArgument(word);
  if (!given) return;
  const std::optional<std::string> key = DictionaryText(WithoutCommitSpace(*given));
  if (key && dictionary_.PromoteLevel(*key)) dictionary_.FlushImage();
}

bool WesternEngine::IsUserWord(const Candidate& candidate) {
  const std::optional<std::string> key = LowerKeyOf(candidate.word.View());
  return key && dictionary_.UserWords().Find(*key) != nullptr;
}

bool WesternEngine::DeleteUserWord(const Candidate& candidate) {
  const std::optional<std::string> key = LowerKeyOf(candidate.word.View());
  // Only a word in the user's own list goes further, so an image word answers false; nullopt in
  // place of a level removes the entry.
  if (!key || !dictionary_.UserWords().Find(*key)) return false;
  return dictionary_.ChangeUserWord(*key, std::nullopt, provider_);
}

bool WesternEngine::SetWordPriority(const Candidate& candidate, int level) {
  if (candidate.word.Length() == 0) return true;
  const std::optional<std::string> key = LowerKeyOf(candidate.word.View());
  if (!key) return false;
  // SetLevel reports which store holds the word, and that decides what is written: the image or
  // the user list. A word in neither gives false.
  switch (dictionary_.SetLevel(*key, level)) {
    case SetLevelResult::kImageWord:
      return dictionary_.FlushImage();
    case SetLevelResult::kUserWord:
      return dictionary_.ChangeUserWord(*key, level, provider_);
    case SetLevelResult::kNeither:
      break;
  }
  return false;
}

int WesternEngine::GetWordPriority(const char16_t* word, int) {
  const std::optional<std::u16string_view> text = WordArgument(word);
  const std::optional<std::string> key = text ? DictionaryText(*text) : std::nullopt;
  if (!key) return kNoPriority;
  // User words answer before the image, so a word held by both reports the user's level, cut to
  // its low byte: 0x105 would answer 5.
  if (const UserTrie::Node* node = dictionary_.UserWords().Find(*key)) return node->level & 0xFF;
  if (const std::optional<WordNode> node = dictionary_.FindNode(*key)) return node->Level();
  return kNoPriority;
}
