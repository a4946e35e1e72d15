// The special keys (512..531, the command-slot key and the cursor keys): what they do to the
// composition and the key events they send.

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/candidate_items/candidate_item.h"
#include "ime/panels/list_popup/list_popup.h"
#include "platform/com/input_method.h"

namespace {

constexpr UINT kDown = KeyStateDownFlag;
constexpr UINT kNoCharacter = KeyShiftNoCharacterFlag;
constexpr UINT kLeftAlt = 0x01000000;
constexpr UINT kLeftShift = 0x02000000;
constexpr UINT kLeftCtrl = 0x04000000;
// A command slot names a modifier without a side and gets these bits; the fixed shortcuts use the
// left-hand ones.
constexpr UINT kAnyAlt = 0x10000000;
constexpr UINT kAnyShift = 0x20000000;
constexpr UINT kAnyCtrl = 0x40000000;

// One key event whose shift-state word equals its key state.
struct KeyEvent {
  UINT virtualKey;
  UINT keyState;
  UINT character;
};

}  // namespace

// Works through the cases in order, and the order matters. Backspace, More and long Backspace
// first act on an open list or the composition and return. A key that ends a word then settles
// what the bar holds. Only a press that gets past all this sends its own key events to the
// application.
void KeyboardController::PressSpecialKey(const KeyPress& press) {
  CompositionState& c = composition_;
  LanguageEngine* engine = ActiveEngine();
  const bool chinese = engine && engine->IsChinese();
  // This and listShown are taken once, before anything changes, so the later branches go by the
  // state at the moment of the press.
  const bool barHoldsItems = candidateBar_ && candidateBar_->ItemCount() > 0;
  int listKind = 0;
  const bool listShown = ListPopupKind(&listKind);

  // With a list open, Backspace only closes the list; no typed key is removed.
  if (press.code == keycode::kBackspace && listShown) {
    c.candidateListMode = 0;
    c.readingChoices.clear();
    if (listKind == static_cast<int>(ListItemKind::kCandidateList) && chinese && HasCandidates()) {
      // Puts back the keys from keysAsTyped now that the reading choices are cleared; the notice
      // and the refresh follow so that they see the restored keys.
      c.typedKeys = c.keysAsTyped;
      NotifyTypedKeysChanged();
      RefreshComposition(0, 0, 0, 1);
    }
    CloseListWithNotice();
    return;
  }
  // Each press removes one step: the last typed key while there is one, then the last unit of the
  // composed text, and with neither left the composition itself. With an empty bar the press falls
  // through and is sent as a real Backspace.
  if (press.code == keycode::kBackspace && barHoldsItems) {
    if (!c.typedKeys.empty()) {
      // The two key strings shrink together; keysAsTyped must not be empty while typedKeys holds a
      // key, or its pop_back is undefined.
      c.typedKeys.pop_back();
      c.keysAsTyped.pop_back();
      c.readingChoices.clear();
      NotifyTypedKeysChanged();
      Refresh();
    } else if (!c.composedText.empty()) {
      // The undo steps no longer match the edited text.
      c.composedText.pop_back();
      ClearUndo();
      Refresh();
    } else {
      ResetComposition();
      SendText({}, 0, 0);
      LetterWindow::Instance()->Hide();
    }
    return;
  }
  if (press.code == keycode::kMore) {
    // Without candidates the More key does nothing at all.
    if (HasCandidates()) {
      // Returning from this branch keeps the mode at 1, whereas keys that go on past it reset it
      // to 0.
      if (chinese) c.candidateListMode = 1;
      c.readingChoices.clear();
      ShowCandidateList(0, 0, 0, 0);
    }
    return;
  }
  // With both chosen text and typed keys present, only the keys go and the chosen text stays. With
  // just one of the two, the later long Backspace branch resets everything.
  if (press.code == keycode::kLongBackspace && barHoldsItems && chinese && !c.typedKeys.empty() &&
      !c.composedText.empty()) {
    recentWords_.Clear();
    c.typedKeys.clear();
    c.keysAsTyped.clear();
    c.readingChoices.clear();
    c.strokeFilter.clear();
    NotifyTypedKeysChanged();
    Refresh();
    if (listShown) CloseListWithNotice();
    return;
  }

  c.candidateListMode = 0;
  // A nonzero Associated() marks next-word candidates, which nobody typed, so a key that ends a
  // word does not commit them.
  const bool commitsDefaultWord = press.flags.endsWord && barHoldsItems && candidateBar_->Associated() == 0;
  // Space skips both steps, because it may take a word for only part of the keys and the composed
  // text must then survive.
  if (press.code != keycode::kSpace) {
    // A key that commits the default word sends the chosen text with it and drops it after.
    if (commitsDefaultWord) {
      recentWords_.Clear();
    } else {
      DropComposedPart();
    }
  }

  if (press.code == keycode::kLongBackspace) {
    if (listShown) CloseListWithNotice();
    // An empty bar means there is no composition to delete, so the deletion is done in the
    // application's text by key events.
    if (!barHoldsItems) {
      // Ctrl+Shift+Left, then Delete: the word before the cursor goes.
      SendKeyEvent(keycode::kLeft, kLeftShift | kLeftCtrl | kNoCharacter | kDown,
                   kLeftShift | kLeftCtrl | kNoCharacter | kDown, 0);
      SendKeyEvent(keycode::kDelete, kNoCharacter | kDown, kNoCharacter | kDown, 0);
      WordChosenFlag() = 0;
      noTrailingSpace_ = 0;
    } else {
      ResetComposition();
      SendText({}, 0, 0);
    }
    LetterWindow::Instance()->Hide();
    NotifyTypedKeysChanged();
    return;
  }

  if (press.flags.endsWord && barHoldsItems) {
    const bool space = press.code == keycode::kSpace;
    // If the default word covers fewer keys than were typed, say 2 of 5, Space takes it and
    // returns here, ahead of the clearing of composed text and undo steps below.
    if (space && chinese && candidateBar_->TypedLength() < static_cast<int>(c.typedKeys.size()) &&
        candidateBar_->Associated() == 0) {
      CommitDefaultWord(false, false);
      return;
    }
    // Read before the commit and used again after it, so a bar refilled by the commit cannot
    // change the decision.
    const bool done = candidateBar_->Associated() == 0;
    if (done) CommitDefaultWord(!space, false);
    c.composedText.clear();
    c.composedReading.clear();
    ClearUndo();
    c.lastWordSpaced = 0;
    // Next-word candidates are dropped without a commit, and the key then goes on to act for
    // itself.
    if (!done) ResetComposition();
    // SPACE has been the commit's trailing space, unless automatic spacing is off on a Western
    // surface: then it still types its space.
    const bool spaceSent =
        !engine || !engine->IsWestern() || (ConfigStore::Instance()->Settings.AutoSpace != 0 && callback_);
    // Other keys that end a word continue and send their own event after the commit. Space
    // continues too when it only dismissed next-word candidates, and so types a space.
    if (space && done && spaceSent) return;
  }

  // The command describes a single event, down or up, so a slot key sends one event per call and
  // no release of its own.
  if (press.code == keycode::kCommandSlotKey) {
    if (!callback_) return;
    const CommandKeyEvent& command = press.command;
    UINT flags = command.keyDown ? kDown : 0;
    if (command.noCharacter) flags |= kNoCharacter;
    if (command.ctrl) flags |= kAnyCtrl;
    if (command.shift) flags |= kAnyShift;
    if (command.alt) flags |= kAnyAlt;
    SendKeyEvent(command.virtualKey, flags, flags, command.character);
  } else {
    if (!callback_) return;
    SendSpecialKeyEvents(press);
  }
  // Reached only after the key has been sent; the early returns above leave both flags as they
  // are, apart from the long Backspace that deletes a word.
  WordChosenFlag() = 0;
  noTrailingSpace_ = 0;
}

// Maps a key code to its events; the caller has already checked callback_. The Ctrl shortcuts,
// Backspace, Enter and the closing key send a down event alone, while selection keys and plain
// virtual keys add a release, which is the same event without kDown.
void KeyboardController::SendSpecialKeyEvents(const KeyPress& press) {
  const auto send = [this](std::initializer_list<KeyEvent> events) {
    for (const KeyEvent& event : events)
      SendKeyEvent(event.virtualKey, event.keyState, event.keyState, event.character);
  };
  const auto selectTowards = [&send](UINT arrow) {
    send({{arrow, kLeftShift | kNoCharacter | kDown, 0}, {arrow, kLeftShift | kNoCharacter, 0}});
  };
  switch (press.code) {
    case keycode::kBackspace:
      return send({{8, kDown, 8}});
    case keycode::kSpace:
      // Space goes out as text, not as a key event.
      return SendToApplication(u" ");
    case keycode::kEnter:
      return send({{13, kDown, 13}});
    case keycode::kCopy:
      // The character of a Ctrl shortcut is the letter's code less 64: 67 - 64 = 3 for C, 86 - 64
      // = 22 for V.
      return send({{67, kLeftCtrl | kDown, 3}});
    case keycode::kPaste:
      return send({{86, kLeftCtrl | kDown, 22}});
    case keycode::kCut:
      return send({{88, kLeftCtrl | kDown, 24}});
    case keycode::kSelectAll:
      return send({{65, kLeftCtrl | kDown, 1}});
    // Key state and shift state differ here, which KeyEvent cannot express, so Tab calls
    // SendKeyEvent directly.
    case keycode::kTab:
      // The input panel reads this pair as one Tab keystroke.
      SendKeyEvent(9, 0, kDown, 9);
      return SendKeyEvent(9, KeyStatePrevDownFlag, kNoCharacter, 9);
    case keycode::kSelectUp:
      return selectTowards(keycode::kUp);
    case keycode::kSelectDown:
      return selectTowards(keycode::kDown);
    case keycode::kSelectLeft:
      return selectTowards(keycode::kLeft);
    case keycode::kSelectRight:
      return selectTowards(keycode::kRight);
    case keycode::kUndo:
      return send({{90, kLeftCtrl | kNoCharacter | kDown, 26}});
    case keycode::kRedo:
      return send({{89, kLeftCtrl | kNoCharacter | kDown, 25}});
    case keycode::kSave:
      return send({{83, kLeftCtrl | kNoCharacter | kDown, 19}});
    case keycode::kCloseApplication:
      // Virtual key 115 is F4, so this is Alt+F4.
      return send({{115, kLeftAlt | kNoCharacter | kDown, 0}});
    default:
      // Any other command is a virtual key, pressed and released.
      return send({{press.code, kNoCharacter | kDown, 0}, {press.code, kNoCharacter, 0}});
  }
}
