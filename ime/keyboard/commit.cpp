// What reaches the application: committed words with their spacing and Shift event, the inline
// default word, and the answers to the lists the controller opens; then the learning of a
// committed word and the next-word candidates after it.

#include <new>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/config/config_store.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/popups/floating_window.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/popups/more_button.h"
#include "ime/core/words/list_item.h"
#include "ime/core/words/word_learning.h"
#include "ime/core/words/word_utilities.h"
#include "ime/keyboard/engine_guard.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/candidate_bar/backspace_key.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "platform/com/bstr.h"
#include "platform/com/input_method.h"
#include "platform/services/debug_output.h"

namespace {

// The longest text one commit sends.
constexpr std::size_t kCommitUnits = 260;
// The longest inline text; a longer one is deleted rather than written.
constexpr std::size_t kMaxInlineUnits = 35;

constexpr UINT kShiftDown = KeyShiftNoCharacterFlag | KeyStateDownFlag;
constexpr UINT kSelectLeftDown = 0x02000000 | KeyShiftNoCharacterFlag | KeyStateDownFlag;
constexpr UINT kSelectLeftUp = 0x02000000 | KeyShiftNoCharacterFlag;
constexpr UINT kWordLeftDown = 0x06000000 | KeyShiftNoCharacterFlag | KeyStateDownFlag;

const HeldSettings& Settings() { return ConfigStore::Instance()->Settings; }

}  // namespace

// Without a callback the text goes to the debug output and sentAfterQuestion stays as it was,
// since nothing reached an application.
void KeyboardController::SendToApplication(std::u16string_view text) {
  if (!callback_) {
    OutputDebugStringW(std::u16string(text).c_str());
    return;
  }
  // The length is passed explicitly because a view need not be terminated. The string stays ours
  // after SendString, so it is freed here.
  BSTR string = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!string) throw std::bad_alloc();
  callback_->SendString(string, static_cast<DWORD>(text.size()));
  SysFreeString(string);
  composition_.sentAfterQuestion = true;
}

void KeyboardController::SendKeyEvent(UINT virtualKey, UINT keyState, UINT shiftState, UINT character) {
  if (!callback_) return;
  callback_->SendCharEvents(virtualKey, keyState, 1, &shiftState, &character);
  composition_.sentAfterQuestion = true;
}

void KeyboardController::SendShiftDown() { SendKeyEvent(16, kShiftDown, kShiftDown, 0); }

// Sends `text` and learns `word`; the two may differ. The text goes out before any learning, so an
// engine that fails still leaves the word typed.
void KeyboardController::CommitTypedWord(std::u16string_view text, std::u16string_view word, int addSpace,
                                         int learn) {
  std::u16string buffer(text.substr(0, kCommitUnits));
  // Holds for one commit only: the flag is cleared here even when the caller asked for no space.
  if (noTrailingSpace_ != 0) {
    noTrailingSpace_ = 0;
    addSpace = 0;
  }
  LetterWindow::Instance()->Hide();
  LanguageEngine* engine = ActiveEngine();
  const bool autoSpace = Settings().AutoSpace != 0;
  // A missing engine counts as Western for the trailing space. A text that already fills all 260
  // units gets none.
  if ((!engine || engine->IsWestern()) && addSpace && autoSpace && callback_ &&
      buffer.size() < kCommitUnits) {
    buffer += u' ';
  }
  // A word after a tapped candidate is set apart from it.
  if (WordChosenFlag() != 0 && engine && engine->IsWestern() && autoSpace) {
    buffer.insert(buffer.begin(), u' ');
    WordChosenFlag() = 0;
    OutputDebugStringW(u"adding space before word...\n");
  }
  if (callback_) {
    SendToApplication(buffer);
    SendShiftDown();
  }

  if (learn && engine && !word.empty()) {
    bool askToSave = false;
    RunGuarded([&] {
      const bool caps = IsCapsLock();
      // A known word ends only the lambda. An engine failure ends it too, with askToSave still
      // false, so no question opens for a word whose lookup failed.
      if (LearnKnownWord(*engine, word, caps, Settings().MixedLanguageInput != 0,
                         composition_.composedReading))
        return;
      if (Settings().SaveNewWordsSilently == 0) {
        askToSave = true;
      } else {
        SaveNewWord(*engine, word, caps, composition_.composedReading);
      }
    });
    if (askToSave) {
      const std::u16string shown(word.substr(0, kMaxWordUnits));
      // The ids carry the answer: OnItemChosen saves on 0 and does nothing more for 1. The reading
      // travels with the item, so the answer does not depend on the composition still holding it.
      const std::vector<ListItem> question{
          ListItem(shown, u"Save this new word", composition_.composedReading, 0),
          ListItem(shown, u"Don't save this new word", composition_.composedReading, 1)};
      composition_.saveQuestionOpen = true;
      // Must follow the sending above, which set this flag for the word itself. From here on it
      // turns true only when something else goes out, and OnListDismissed then leaves the text
      // alone.
      composition_.sentAfterQuestion = false;
      ShowListPopup(question, this, 1, 1, 0);
      return;
    }
  }
  composition_.candidateListMode = 0;
}

// Composed text takes the place of whatever the caller passes, so even a call with an empty text
// writes it while a conversion is in progress.
void KeyboardController::SendText(std::u16string_view text, std::size_t length, int shiftFirst) {
  if (Settings().InlineDefaultWord == 0 || !callback_ || !HasActiveEngine()) return;
  if (!composition_.composedText.empty()) {
    text = composition_.composedText;
    length = text.size();
  }
  length = std::min(length, text.size());
  // With 35 units the text is written; with 36, or none, the Delete key goes out instead and
  // nothing is written.
  if (length == 0 || length > kMaxInlineUnits) {
    // Deletes the inline text that stands selected.
    SendKeyEvent(keycode::kDelete, kShiftDown, kShiftDown, 0);
    return;
  }
  if (shiftFirst) SendShiftDown();
  SendToApplication(text.substr(0, length));
  // Shift+Left over the text written: it stands selected, so the next text replaces it.
  for (std::size_t i = 0; i < length; ++i) {
    // One pair of events per unit: a text of five units sends five pairs and so selects exactly
    // what was written. Sending fewer would leave the first letters standing when the next text
    // arrives.
    SendKeyEvent(keycode::kLeft, kSelectLeftUp, kSelectLeftUp, 0);
    SendKeyEvent(keycode::kLeft, kSelectLeftDown, kSelectLeftDown, 0);
  }
  SendShiftDown();
}

void KeyboardController::ShowNextWordCandidates() {
  if (Settings().RecentWordsContext == 0 || Settings().PredictNextWord == 0) return;
  LanguageEngine* engine = ActiveEngine();
  if (!engine) return;
  const bool caps = IsCapsLock();
  // Cleared before the guarded call: if the engine throws, Candidates() falls back to the empty
  // own list instead of showing the last query's words.
  composition_.currentCandidates = nullptr;
  RunGuarded(
      [&] { composition_.currentCandidates = engine->GetAssociatedCandidates({}, caps, &recentWords_); });
  UpdateMoreButton();
  std::vector<Candidate>& list = Candidates();
  DecodeCandidates(list, caps, *engine);
  if (list.empty() || !candidateBar_) return;
  // The bar takes the default word apart from the rest, so the first candidate leaves the list for
  // the call and returns after it. For a, b, c the bar gets the word a and the list b, c, while
  // the engine's vector ends as a, b, c again. The copy is needed because erase destroys the
  // element.
  const Candidate first = list.front();
  const std::u16string word(first.word.View().substr(0, kMaxWordUnits));
  list.erase(list.begin());
  candidateBar_->SetCandidates(list, word.c_str(), static_cast<int>(word.size()), u"", caps, 1, 1, 0, 0, 0);
  list.insert(list.begin(), first);
  if (const auto shown = candidateBar_->DefaultWord())
    SendText(*shown, std::min(shown->size(), kMaxWordUnits), 1);
}

void KeyboardController::UpdateMoreButton() {
  const ConfigStore& config = *ConfigStore::Instance();
  if (!HasCandidates() || config.Settings.PhonePad != 0) {
    HideFloatingWindow(MoreButton::Instance()->Window());
    return;
  }
  // Only a selected input method has an input panel to stand on.
  if (!pendingSizeTarget_) return;
  // One column in from the right edge: a screen 480 wide with columns of 48 gives 432, less the
  // offset in landscape.
  int x = config.ScreenWidth() - config.ColumnWidth();
  if (ConfigStore::IsLandscape()) x -= config.LandscapeOffset();
  MoreButton::Instance()->Show(x, KeyboardTopOnScreen(window_), this);
}

// Answers two kinds of list: a candidate is entered through InputText, while any other item is an
// answer to the save-word question.
void KeyboardController::OnItemChosen(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  if (item.kind == ListItemKind::kCandidateList) {
    InputText(item.label, static_cast<int>(item.text.size()), 0, 1, item.text, item.value);
    if (candidateBar_ && candidateBar_->Backspace()) candidateBar_->Backspace()->Invalidate();
    return;
  }
  // Cleared for either answer, so a dismissal reported after the choice does not delete the word.
  composition_.saveQuestionOpen = false;
  LanguageEngine* engine = ActiveEngine();
  if (item.id != 0 || !engine) return;
  RunGuarded([&] { SaveNewWord(*engine, item.label, IsCapsLock(), item.extra); });
}

void KeyboardController::OnListDismissed(const std::vector<ListItem>& items) {
  if (items.empty() || items.front().kind == ListItemKind::kCandidateList) return;
  // The exchange stands first so that the flag is cleared whether or not the word is then deleted;
  // one question can take back at most one word.
  const bool deleteWord =
      std::exchange(composition_.saveQuestionOpen, false) && !composition_.sentAfterQuestion;
  LanguageEngine* engine = ActiveEngine();
  // The unanswered question takes back the word it asked about, but only while that word is
  // still the last thing typed.
  if (!deleteWord || !callback_ || !engine || !engine->IsWestern()) return;
  SendKeyEvent(keycode::kLeft, kWordLeftDown, kWordLeftDown, 0);
  SendKeyEvent(keycode::kDelete, kShiftDown, kShiftDown, 0);
}
