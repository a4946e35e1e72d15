// A chosen word: committed with the text composed before it, or, in Chinese input, appended to the
// composed text while the keys after it are queried again; a chosen reading in place of the keys
// it spells; and the undo of the last partial conversion.

#include <algorithm>
#include <string>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/core/popups/floating_window.h"
#include "ime/core/popups/undo_button.h"
#include "ime/core/words/list_item.h"
#include "ime/core/words/word_learning.h"
#include "ime/keyboard/engine_guard.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/list_popup/list_popup.h"
#include "platform/services/message_box.h"

namespace {

// An undo may not bring back more keys than the engines take.
constexpr std::size_t kMaxTypedKeys = 35;
constexpr UINT kRefusedKeyBeep = 0x30;

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

// Passes 0 for fixReading, so text entered this way is committed or appended and never respells
// the keys.
void KeyboardController::InputText(std::u16string_view word, int consumed, int noLearn, int listFlag,
                                   std::u16string reading, int spaced) {
  InputWord(word, consumed, noLearn, listFlag, std::move(reading), 0, spaced);
}

// Does nothing without an engine. The engine call runs inside RunGuarded, and the caps lock state
// goes along with the word.
void KeyboardController::Learn(std::u16string_view word, const std::u16string& reading) {
  LanguageEngine* engine = ActiveEngine();
  if (!engine) return;
  RunGuarded([&] { LearnChosenWord(*engine, word, IsCapsLock(), reading); });
}

void KeyboardController::CloseListWithNotice() {
  if (listPopup_) listPopup_->Hide(1);
}

// Checks the kind first, so that a popup of another kind, such as the question about saving a new
// word, stays open.
void KeyboardController::CloseCandidateList() {
  int kind = 0;
  if (ListPopupKind(&kind) && kind == static_cast<int>(ListItemKind::kCandidateList)) CloseListWithNotice();
}

// Takes one of three routes: a Chinese reading respells the leading keys and returns; a word that
// covers all keys, or any word outside Chinese input, is sent with the text composed before it;
// otherwise the word joins the composed text and an undo entry records the step.
void KeyboardController::InputWord(std::u16string_view word, int consumed, int noLearn, int listFlag,
                                   std::u16string reading, int fixReading, int spaced) {
  CompositionState& c = composition_;
  c.strokeFilter.clear();
  LanguageEngine* engine = ActiveEngine();
  const bool chinese = engine && engine->IsChinese();

  if (chinese && fixReading) {
    int spelled = 0;
    for (std::size_t i = 0; i < c.typedKeys.size(); ++i) {
      if (i >= reading.size()) {
        // Keys past the reading return to what was pressed, which drops the letters of a longer
        // reading chosen earlier. With "ni" over three pad keys, the first two become n and i and
        // the third is restored.
        c.typedKeys[i] = c.keysAsTyped[i];
      } else if (i < word.size() && IsAsciiLetter(word[i])) {
        if (KeyObject* letter = CharKeyRegistry::KeyForChar(word[i], 0)) c.typedKeys[i] = letter;
        ++spelled;
        NotifyTypedKeysChanged();
      }
    }
    // The number of spelled keys goes with the new query as the fixed part.
    RefreshComposition(0, spelled, 0, spelled == 0 && c.candidateListMode == 0);
    if (c.candidateListMode != 0 && candidateBar_ && candidateBar_->ItemCount() > 0) {
      ShowCandidateList(0, 0, 0, listFlag);
    } else {
      CloseCandidateList();
    }
    return;
  }

  const std::u16string chosen(word.substr(0, kMaxWordUnits));
  // An empty word has nothing to teach, and setting noLearn also sends it down the commit route
  // below.
  if (chosen.empty()) noLearn = 1;
  // A space goes between two words only if both ask for one and there is text to separate.
  const bool separated = c.lastWordSpaced != 0 && spaced != 0 && !c.composedText.empty();
  // A negative count means the whole composition. Past this test at least one key stays behind, so
  // the loop below cannot run out of keys.
  if (noLearn || !chinese || consumed < 0 || static_cast<std::size_t>(consumed) >= c.typedKeys.size()) {
    // The whole composition goes, however long the text chosen before grew.
    std::u16string text = c.composedText + (separated ? u" " : u"") + chosen;
    Learn(chosen, reading);
    c.composedReading += reading;
    Press(KeyPress::Word(std::move(text), noLearn), 0);
    c.composedText.clear();
    c.composedReading.clear();
    ClearUndo();
    c.lastWordSpaced = 0;
    CloseCandidateList();
    c.candidateListMode = 0;
    return;
  }

  UndoEntry entry;
  // Has to be saved before lastWordSpaced is overwritten further down.
  entry.previousWordSpaced = c.lastWordSpaced;
  for (int i = 0; i < consumed; ++i) {
    // Taken from the keys as pressed, so an undo brings back the pad keys and not letters put
    // there by a reading. Both lists lose their front key together and stay equally long.
    entry.keys.push_back(c.keysAsTyped.front());
    c.typedKeys.erase(c.typedKeys.begin());
    c.keysAsTyped.erase(c.keysAsTyped.begin());
    c.readingChoices.clear();
  }
  NotifyTypedKeysChanged();
  if (separated) c.composedText += u' ';
  c.lastWordSpaced = spaced;
  c.composedText += chosen;
  c.composedReading += reading;
  // Must match exactly what was appended, because Undo shortens the text by this number: two
  // characters after a separating space count as 3.
  entry.textAdded = static_cast<int>(chosen.size()) + (separated ? 1 : 0);
  entry.readingAdded = static_cast<int>(reading.size());
  c.undoStack.push_back(std::move(entry));
  Learn(chosen, reading);
  recentWords_.Add(Candidate(chosen.c_str(), 0));
  RefreshComposition(0, 0, 0, c.candidateListMode == 0);
  if (c.candidateListMode != 0) ShowCandidateList(0, 0, 0, listFlag);
}

// Takes back the latest conversion only. Every check comes before the first change, so a refused
// undo leaves the composition and its entry as they were.
void KeyboardController::Undo() {
  CompositionState& c = composition_;
  // With every key typed after the conversion deleted there are no candidates, yet the
  // conversion can still be taken back.
  if (c.undoStack.empty() || (Candidates().empty() && !c.typedKeys.empty())) return;
  // A copy, since the entry is popped before its keys are put back.
  const UndoEntry entry = c.undoStack.back();
  const int text = static_cast<int>(c.composedText.size()) - entry.textAdded;
  const int reading = static_cast<int>(c.composedReading.size()) - entry.readingAdded;
  if (text < 0 || reading < 0) return;
  // With 34 keys left and two to return the sum is 36, over the limit: it beeps and keeps the
  // entry.
  if (c.keysAsTyped.size() + entry.keys.size() > kMaxTypedKeys) {
    MessageBeep(kRefusedKeyBeep);
    return;
  }
  c.undoStack.pop_back();
  recentWords_.Clear();
  c.composedText.resize(static_cast<std::size_t>(text));
  c.composedReading.resize(static_cast<std::size_t>(reading));
  c.readingChoices.clear();
  c.lastWordSpaced = entry.previousWordSpaced;
  // Starts again from the keys as pressed, so a reading chosen for the remaining keys is dropped
  // too; the consumed keys then go in front, in their old order.
  c.typedKeys = c.keysAsTyped;
  c.typedKeys.insert(c.typedKeys.begin(), entry.keys.begin(), entry.keys.end());
  c.keysAsTyped.insert(c.keysAsTyped.begin(), entry.keys.begin(), entry.keys.end());
  NotifyTypedKeysChanged();
  RefreshComposition(0, 0, 0, c.candidateListMode == 0);
  if (c.candidateListMode != 0 && candidateBar_ && candidateBar_->ItemCount() > 0) {
    ShowCandidateList(0, 0, 0, 0);
  } else {
    CloseCandidateList();
  }
}

// Empties the stack and hides the undo button's window together, so no button stays up with
// nothing to undo.
void KeyboardController::ClearUndo() {
  composition_.undoStack.clear();
  HideFloatingWindow(UndoButton::Instance()->Window());
}
