// The word menu of a long-pressed candidate: raise or lower the word's priority, or remove it
// from the user's dictionary.

#include <array>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/words/list_item.h"
#include "ime/core/words/word_utilities.h"
#include "ime/panels/candidate_bar/candidate_bar.h"

namespace {

enum WordMenuEntry { kMarkHigh = 1, kMarkLow = 2, kRemove = 3 };

// The priority of the dictionary's fixed words, which the user cannot change.
constexpr int kFixedPriority = 7;
constexpr int kMaxHighCandidatePriority = 4;
constexpr int kMinLowCandidatePriority = 3;
constexpr int kMaxLowCandidatePriority = 6;
// The priorities handed with a word the menu lowers or removes.
constexpr std::uint8_t kLowWordPriority = 2;
constexpr std::uint8_t kRemovedWordPriority = 5;

}  // namespace

void CandidateBar::ShowWordMenu(const CandidateItem& item) {
  LanguageEngine* engine = host_->ActiveEngine();
  if (!engine) return;
  std::array<char16_t, kWordBufferUnits> word{};
  const std::u16string_view text = item.Text().substr(0, kMaxWordUnits);
  std::copy(text.begin(), text.end(), word.begin());
  engine->LowerString(word.data());
  engine->EncodeString(word.data());
  if (!engine->IsKnownWord(word.data(), 0, false)) return;

  const std::u16string_view w(word.data());
  std::vector<ListItem> entries;
  const auto add = [&](std::u16string_view caption, WordMenuEntry id) {
    entries.emplace_back(w, caption, id, 0, ListItemKind::kWordMenu);
  };
  const int priority = engine->GetWordPriority(word.data(), 0);
  if (priority != kFixedPriority) {
    if (priority <= kMaxHighCandidatePriority) add(u"Mark as HIGH priority word", kMarkHigh);
    if (priority >= kMinLowCandidatePriority && priority <= kMaxLowCandidatePriority) {
      add(u"Mark as LOW priority word", kMarkLow);
    }
  }
  if (engine->IsUserWord(Candidate(word.data(), static_cast<std::uint8_t>(priority)))) {
    add(u"Remove this word from dictionary", kRemove);
  }
  if (entries.empty()) return;
  host_->ShowListPopup(entries, this, 1, 0, 0);
  // The release of this press enters nothing.
  moved_ = true;
}

void CandidateBar::OnItemChosen(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  LanguageEngine* engine = host_->ActiveEngine();
  if (!engine) return;
  const std::u16string& w = item.label;
  switch (item.id) {
    case kMarkHigh:
      MarkWordPriority(w, engine, true);
      break;
    case kMarkLow:
      engine->SetWordPriority(Candidate(w.c_str(), kLowWordPriority), kLowWordPriority);
      break;
    case kRemove:
      engine->DeleteUserWord(Candidate(w.c_str(), kRemovedWordPriority));
      break;
    default:
      break;
  }
}
