// Every key a panel produces: added to the typed keys, used as a stroke filter, committed with the
// default word before it, or sent to the application.

#include <string>

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/words/list_item.h"
#include "ime/core/words/word_learning.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_view.h"
#include "platform/services/message_box.h"

namespace {

// The longest typed key sequence the engines take.
constexpr std::size_t kMaxTypedKeys = 35;
// The longest macro text searched for its placeholder.
constexpr std::size_t kMaxMacroUnits = 260;
constexpr UINT kRefusedKeyBeep = 0x30;

int AutoSpace() { return ConfigStore::Instance()->Settings.AutoSpace; }

}  // namespace

void KeyboardController::OnKey(KeyObject* key, int /*reserved*/, int strokeFilterKey) {
  if (key) Press(KeyPress::Of(*key), strokeFilterKey);
}

// Some steps come back here with presses of their own, such as the automatic SPACE, so the
// composition may have changed by the time an inner call returns.
void KeyboardController::Press(const KeyPress& press, int strokeFilterKey) {
  RunPressSteps(press, strokeFilterKey);
  // The Phone Pad's ENTER shows whether it opens the candidate list, which any key may change.
  if (ConfigStore::Instance()->Settings.PhonePad == 0) return;
  if (SurfaceView* view = surfaceHost_ ? surfaceHost_->CurrentView() : nullptr)
    view->RedrawPhonePadEnterKey();
}

// The order of the tests decides which rule wins: strokes first, then special keys, which
// therefore work without an engine, and only then the kinds of text key. Paths that return early
// skip the placeholder step; a macro key reaches it with or without an engine.
void KeyboardController::RunPressSteps(const KeyPress& press, int strokeFilterKey) {
  if (!HasActiveEngine()) noTrailingSpace_ = 0;
  if (PressStroke(press, strokeFilterKey)) return;
  // Cleared only after PressStroke, which needs the filter to let Backspace take back its last
  // stroke. Any press that gets here ends the filtering.
  composition_.strokeFilter.clear();
  if (press.flags.isCommand) {
    PressSpecialKey(press);
  } else if (!HasActiveEngine()) {
    PressWithoutEngine(press);
  } else if (press.IsComposing()) {
    PressComposingKey(press);
  } else if (press.code == keycode::kMacroKey || press.code == keycode::kWordKey) {
    if (PressReadyText(press)) return;
  } else {
    PressWordEndingCharacter(press);
  }
  TypeMacroPlaceholder(press);
}

// Returns true when the press is used up. On a stroke surface a stroke joins the typed keys;
// elsewhere it narrows the candidates through the filter and the typed keys stay as they are.
bool KeyboardController::PressStroke(const KeyPress& press, int strokeFilterKey) {
  CompositionState& c = composition_;
  if (strokeFilterKey != 0 && press.key && press.flags.endsWord && press.flags.isCharacter &&
      IsStrokeKeyCode(press.code)) {
    if (!IsStrokeSurface()) {
      c.strokeFilter.push_back(press.key);
      RefreshAfterStrokeChange();
      return true;
    }
    // With 35 keys typed the next stroke is refused with a beep but still counts as handled, so no
    // later step sends it to the application.
    if (c.typedKeys.size() >= kMaxTypedKeys) {
      MessageBeep(kRefusedKeyBeep);
      return true;
    }
    c.typedKeys.push_back(press.key);
    c.keysAsTyped.push_back(press.key);
    c.readingChoices.clear();
    c.strokeFilter.clear();
    Refresh();
    return true;
  }
  // Only while strokes are in the filter; with an empty filter Backspace goes on to the special
  // keys.
  if (press.code == keycode::kBackspace && press.flags.isCommand && !c.strokeFilter.empty()) {
    c.strokeFilter.pop_back();
    RefreshAfterStrokeChange();
    return true;
  }
  return false;
}

void KeyboardController::RefreshAfterStrokeChange() {
  // The last argument asks for the bar to be updated only when the candidate list is closed. With
  // the list open, the list itself is shown again below, provided candidates are left.
  RefreshComposition(0, 0, 0, composition_.candidateListMode == 0);
  if (composition_.candidateListMode != 0 && candidateBar_ && candidateBar_->ItemCount() > 0) {
    ShowCandidateList(0, 0, 0, 0);
  }
}

void KeyboardController::PressWithoutEngine(const KeyPress& press) {
  DropComposedPart();
  // A key without a label sends nothing, but it has already ended the composed part.
  if (press.label.empty()) return;
  SendToApplication(press.label);
  SendShiftDown();
  WordChosenFlag() = 0;
  noTrailingSpace_ = 0;
}

void KeyboardController::PressComposingKey(const KeyPress& press) {
  CompositionState& c = composition_;
  if (c.typedKeys.size() >= kMaxTypedKeys) return;
  int maxKeys = 0;
  const bool wubi = IsWubiSurface(&maxKeys);
  // The wubi surface commits its only or best word once the longest code is typed.
  const auto defaultWordWaits = [&](bool onlyOne) {
    // Captures by reference, so the second use sees the key added in between. If maxKeys is 4, a
    // fifth key first commits the default word and then starts a new code, while the fourth key
    // commits at once when it leaves exactly one candidate. Next-word candidates and partly
    // consumed keys do not count.
    return wubi && c.typedKeys.size() == static_cast<std::size_t>(maxKeys) && candidateBar_ &&
           (onlyOne ? candidateBar_->ItemCount() == 1 : candidateBar_->ItemCount() > 0) &&
           candidateBar_->Associated() == 0 && candidateBar_->DefaultWord() &&
           candidateBar_->TypedConsumed() == 0;
  };
  const KeyPress space = KeyPress::Command(keycode::kSpace, true, true);
  if (defaultWordWaits(false)) Press(space, 0);
  c.typedKeys.push_back(press.key);
  c.keysAsTyped.push_back(press.key);
  c.readingChoices.clear();
  NotifyTypedKeysChanged();
  Refresh();
  if (defaultWordWaits(true)) Press(space, 0);
}

bool KeyboardController::PressReadyText(const KeyPress& press) {
  const bool wordKey = press.code == keycode::kWordKey;
  if (!wordKey && candidateBar_ && candidateBar_->ItemCount() > 0 && candidateBar_->Associated() == 0) {
    CommitDefaultWord(true, AutoSpace() != 0);
  }
  CommitTypedWord(press.label, press.label, wordKey ? 1 : 0, wordKey && press.value == 0 ? 1 : 0);
  ResetComposition();
  if (!wordKey) return false;
  LanguageEngine* engine = ActiveEngine();
  if (engine) recentWords_.Add(RecentWordOf(*engine, press.label));
  ShowNextWordCandidates();
  return true;
}

// Callers check that the candidate bar exists. If the default word covers 3 of 5 typed keys, a
// commit of the whole composition consumes 5 and otherwise 3.
void KeyboardController::CommitDefaultWord(bool wholeComposition, bool noTrailingSpace) {
  const auto word = candidateBar_->DefaultWord();
  if (!word) return;
  // A key that ends the composition takes the text chosen before along with the default word.
  const int consumed = wholeComposition ? std::max(candidateBar_->TypedLength(),
                                                   static_cast<int>(composition_.typedKeys.size()))
                                        : candidateBar_->TypedLength();
  if (noTrailingSpace) noTrailingSpace_ = 1;
  InputText(*word, consumed, 0, 0, candidateBar_->CompositionText(), candidateBar_->TypedConsumed());
  // Cleared only if it was set here, so this line leaves alone a flag that a panel set through
  // OneShotFlags.
  if (noTrailingSpace) noTrailingSpace_ = 0;
}

void KeyboardController::PressWordEndingCharacter(const KeyPress& press) {
  bool committed = false;
  if (candidateBar_ && candidateBar_->ItemCount() > 0 && candidateBar_->Associated() == 0) {
    // With automatic spacing on, the word goes out without its space, which can then follow the
    // character instead: "hello" and a comma key that adds a space become "hello, " on a Western
    // engine.
    CommitDefaultWord(true, AutoSpace() != 0);
    committed = true;
  }
  recentWords_.Clear();
  std::u16string text = press.label;
  LanguageEngine* engine = ActiveEngine();
  if (committed && press.flags.addsSpace && engine && AutoSpace() != 0 && engine->IsWestern()) text += u' ';
  if (!text.empty()) SendToApplication(text);
  // Both calls are needed: this one drops the text already chosen, the next one the typed keys and
  // candidates.
  DropComposedPart();
  ResetComposition();
  WordChosenFlag() = 0;
  noTrailingSpace_ = 0;
}

void KeyboardController::DropComposedPart() {
  recentWords_.Clear();
  composition_.composedText.clear();
  composition_.composedReading.clear();
  ClearUndo();
  composition_.lastWordSpaced = 0;
}

// For "a&*b" the placeholder is at 1 and the length is 4, so three LEFT presses put the cursor
// after "a" and two select-right presses mark "&*". Those presses carry other key codes, so they
// stop at the first line here and the recursion ends.
void KeyboardController::TypeMacroPlaceholder(const KeyPress& press) {
  if (press.code != keycode::kMacroKey) return;
  const std::u16string_view text = std::u16string_view(press.label).substr(0, kMaxMacroUnits);
  const std::size_t placeholder = text.find(u"&*");
  if (placeholder == std::u16string_view::npos) return;
  // The cursor goes back to the placeholder and selects it, ready to be typed over.
  for (std::size_t i = placeholder; i < text.size(); ++i) Press(KeyPress::Command(keycode::kLeft), 0);
  for (int i = 0; i < 2; ++i) Press(KeyPress::Command(keycode::kSelectRight), 0);
  // Set after the cursor presses, because they run through the same steps, which can clear the
  // flag. The text typed over the placeholder then gets no space behind it.
  noTrailingSpace_ = 1;
  WordChosenFlag() = 0;
}
