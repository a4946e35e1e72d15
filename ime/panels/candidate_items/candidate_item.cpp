/*
 * Turns the gestures made on one candidate into input. The constructor derives the word's
 * dictionary form, its capitals and whether it has variants; OnAction uses them to enter the word
 * through the host, return a key with a variant, or open a list of completions whose choice comes
 * back to OnItemChosen. For an item built with a pager, an action turns the page instead. Calls
 * into the host or the pager may empty the bar and replace the item, which decides what is copied
 * beforehand.
 */
#include "ime/panels/candidate_items/candidate_item.h"

#include <array>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/words/list_item.h"
#include "ime/core/words/word_utilities.h"
#include "ime/panels/surface/press_effect.h"
#include "ime/panels/surface/text_keys.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"

namespace {

// The tip that tells a slide down lists the word's completions.
constexpr int kCompletionTip = 118;

// A word in a terminated buffer the engine may change in place.
using WordBuffer = std::array<char16_t, kWordBufferUnits>;

// Cuts the word at kMaxWordUnits; the zeroed rest of the buffer supplies the terminator.
WordBuffer BufferOf(std::u16string_view word) {
  WordBuffer buffer{};
  word = word.substr(0, kMaxWordUnits);
  std::copy(word.begin(), word.end(), buffer.begin());
  return buffer;
}

}  // namespace

int& WordChosenFlag() {
  static int chosen = 0;
  return chosen;
}

CandidateItem::CandidateItem(KeyboardHost* host, const Candidate& candidate, int left, int top, int right,
                             int bottom, bool isDefault, int /*capsLock*/, int associated, int listMode,
                             int spacing)
    : UiElement(host),
      candidate_(candidate),
      isDefault_(isDefault),
      associated_(associated),
      listMode_(listMode),
      spacing_(spacing) {
  rect_ = {left, top, right, bottom};
  WordBuffer form = BufferOf(candidate.word.View());
  if (LanguageEngine* engine = host_->ActiveEngine()) {
    // Lowered before encoding, the order ShowWordMenu uses too, to get the form the dictionary is
    // asked with. The capitals are taken from the untouched candidate: position 0 for "Word".
    engine->LowerString(form.data());
    engine->EncodeString(form.data());
    if (engine->IsWestern()) CapitalPositions(capitalPositions_, candidate_.word.Text(), *engine);
    hasVariants_ = engine->HasWordVariants(form.data());
  }
  dictionaryForm_ = form.data();
}

CandidateItem::CandidateItem(KeyboardHost* host, CandidatePager* pager, int left, int top, int right,
                             int bottom)
    : UiElement(host), associated_(1), pager_(pager) {
  rect_ = {left, top, right, bottom};
}

CandidateItem::~CandidateItem() = default;

int CandidateItem::KeyCode() { return elementcode::kCandidateItem; }

KeyObject* CandidateItem::OnAction(int result, int /*argument*/) {
  // On the "Others" item every gesture result turns the page, a slide as much as a tap.
  if (pager_) return TurnPage();
  switch (result) {
    case gesture::kTap:
      return EnterWord();
    case gesture::kLeft:
    case gesture::kUpLeft:
    case gesture::kRight:
    case gesture::kUpRight:
    case gesture::kUp:
      return SendVariant(result);
    case gesture::kDown:
      return ShowCompletions();
    default:
      return nullptr;
  }
}

// The typed word counts as position 0 and the candidates as 1 to n: with 5 candidates the position
// after the last page is 6, which goes back to 0.
KeyObject* CandidateItem::TurnPage() {
  // After the last page the next one starts again with the typed word.
  if (pager_->PagePosition() == pager_->CandidateCount() + 1) pager_->SetPagePosition(0);
  CandidatePager* pager = pager_;
  // Rebuilding replaces this item; nothing of it is used after.
  pager->RebuildItems();
  pager->Invalidate();
  return nullptr;
}

// Leaves a popup of another kind, such as the word menu, open.
void CandidateItem::HideCompletionList() {
  int kind = 0;
  if (host_->ListPopupKind(&kind) && kind == static_cast<int>(ListItemKind::kCompletionList))
    host_->HideListPopup();
}

KeyObject* CandidateItem::EnterWord() {
  HideCompletionList();
  if (hasVariants_) host_->ShowTip(kCompletionTip);
  host_->OneShotFlags()[0] = 1;
  // Entering the word may replace the bar's items, this one among them: copy what the call needs.
  const Candidate candidate = candidate_;
  host_->InputWord(candidate.word.View(), static_cast<int>(candidate.reading.size()), associated_, 0,
                   candidate.reading, listMode_, spacing_);
  WordChosenFlag() = 1;
  return nullptr;
}

KeyObject* CandidateItem::SendVariant(int result) {
  LanguageEngine* engine = host_->ActiveEngine();
  if (!engine) return nullptr;
  const int caps = host_->IsCapsLock() ? 1 : 0;
  char16_t* variant = nullptr;
  // A slant to the left or right counts as that side; only a straight slide up reaches the third
  // variant.
  if (result == gesture::kLeft || result == gesture::kUpLeft) {
    variant = engine->GetWordVariant2(dictionaryForm_.c_str(), caps);
  } else if (result == gesture::kRight || result == gesture::kUpRight) {
    variant = engine->GetWordVariant1(dictionaryForm_.c_str(), caps);
  } else {
    variant = engine->GetWordVariant3(dictionaryForm_.c_str(), caps);
  }
  if (!variant) {
    MessageBeep(MB_ICONEXCLAMATION);
    return nullptr;
  }
  // The engine's buffer is copied before it is changed, so its length is never assumed.
  WordBuffer word = BufferOf(std::u16string_view(variant, WideLength(variant, kMaxWordUnits)));
  engine->FreeBuffer(variant);
  // Decoded first, because the capital positions were taken from the word as shown, not from its
  // encoded form.
  engine->DecodeString(word.data());
  ApplyCapitals(capitalPositions_, word.data(), caps != 0, *engine);
  // keys_ owns the key and earlier ones stay in it, so the returned pointer holds as long as the
  // item lives.
  keys_.push_back(std::make_unique<WordKey>(word.data(), associated_));
  HideCompletionList();
  return keys_.back().get();
}

KeyObject* CandidateItem::ShowCompletions() {
  LanguageEngine* engine = host_->ActiveEngine();
  // A word without variants ends silently; the beep is kept for one whose completion list turns
  // out empty.
  if (!hasVariants_ || !engine) return nullptr;
  std::vector<Candidate> completions;
  engine->GetCompletions(dictionaryForm_.c_str(), &completions);
  if (completions.empty()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return nullptr;
  }
  DecodeCandidates(capitalPositions_, completions, host_->IsCapsLock(), *engine);
  std::vector<ListItem> items;
  for (std::size_t i = 0; i < completions.size(); ++i) {
    const std::u16string_view word = completions[i].word.View();
    items.emplace_back(word, word, static_cast<int>(i), 0, ListItemKind::kCompletionList);
  }
  host_->ShowListPopup(items, this, 1, 0, 0);
  return nullptr;
}

// The label was decoded and given its capitals when the list was built, so it is sent as it is. A
// null or unrelated press effect fails the cast and does not hold the choice back.
void CandidateItem::OnItemChosen(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  // A key still held on the surface has the keyboard's attention.
  if (const auto* effect = dynamic_cast<const PressEffect*>(host_->PressEffect()); effect && effect->Source())
    return;
  // Committing may delete this item: the key is the call's own.
  WordKey key(item.label, associated_);
  host_->OnKey(&key, 0, 0);
}
