// The composition: the typed keys turned into an engine query, and the answer spread over the
// candidate bar, the letter window and the application's inline text.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/api/language_engine.h"
#include "engine/api/word_limits.h"
#include "ime/core/config/config_store.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/key_object.h"
#include "ime/core/popups/letter_window.h"
#include "ime/core/words/list_item.h"
#include "ime/core/words/typed_word_choice.h"
#include "ime/core/words/word_buffer.h"
#include "ime/core/words/word_utilities.h"
#include "ime/keyboard/engine_guard.h"
#include "ime/keyboard/keyboard_controller.h"
#include "ime/panels/candidate_bar/backspace_key.h"
#include "ime/panels/candidate_bar/candidate_bar.h"
#include "ime/panels/list_popup/list_popup.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_view.h"

namespace {

// A key without a label gives an empty string, so appending the result to a word adds nothing.
std::u16string FirstLabelCharacter(const KeyObject& key) {
  const std::u16string_view label = key.Label();
  return label.empty() ? std::u16string() : std::u16string(1, label.front());
}

// The phone pad setting wins when both settings are on.
int KeyboardTypeOf(const HeldSettings& settings) {
  if (settings.PhonePad != 0) return kKeyboardPhonePad;
  return settings.FullQwerty != 0 ? kKeyboardFullQwerty : kKeyboardVexa;
}

// Only the low byte counts: a tag of 0x1205 gives 5.
int SpacedByte(const Candidate& candidate) { return static_cast<int>(candidate.tag & 0xFF); }

}  // namespace

void KeyboardController::Refresh() { RefreshComposition(1, 0, 0, 1); }

// Hands out the engine's own vector when there is one, so erasing or inserting through this
// reference changes the engine's result. Whoever takes an element out for the bar has to put it
// back.
std::vector<Candidate>& KeyboardController::Candidates() {
  return composition_.currentCandidates ? *composition_.currentCandidates : composition_.ownCandidates;
}

// Counts the typed keys whose code is not a letter key code: five keys with two such codes give 3.
// The value -1 means that the phone pad is off.
int KeyboardController::PhonePadFixedCount() const {
  if (ConfigStore::Instance()->Settings.PhonePad == 0) return -1;
  return static_cast<int>(
      std::count_if(composition_.typedKeys.begin(), composition_.typedKeys.end(),
                    [](const KeyObject* key) { return !IsLetterKeyCode(key->KeyCode()); }));
}

// Runs one query over the typed keys and spreads the answer. What the bar shows is read first,
// then the engine is asked, the default word is chosen, the bar is filled, and last the inline
// text and letter window follow the bar's default word. With no typed keys the engine is not asked
// at all.
void KeyboardController::RefreshComposition(int keepPrevious, int fixedKeys, int labelsAsText,
                                            int updateBar) {
  CompositionState& c = composition_;
  LanguageEngine* engine = ActiveEngine();
  LetterWindow& letters = *LetterWindow::Instance();
  if (c.typedKeys.empty()) {
    if (c.composedText.empty()) {
      ResetComposition();
      SendText({}, 0, 0);
      letters.Hide();
      c.composedReading.clear();
      ClearUndo();
      c.lastWordSpaced = 0;
    } else {
      // Only the chosen text is left: the candidates of the keys now gone must not be committed
      // with it. The bar keeps one empty item, so SPACE commits the text alone and BACKSPACE
      // still edits it.
      c.currentCandidates = nullptr;
      if (candidateBar_) candidateBar_->SetCandidates({}, u"", 0, u"", IsCapsLock(), 1, 0, 0, 0, 0);
      SendText(c.composedText, c.composedText.size(), 0);
      if (c.strokeFilter.empty()) {
        letters.Show(c.composedText, PhonePadFixedCount(), static_cast<int>(c.composedText.size()), this);
      } else {
        letters.ShowStrokes(c.strokeFilter, 1, u"", this);
      }
    }
    UpdateMoreButton();
    return;
  }
  if (!engine) {
    UpdateMoreButton();
    return;
  }

  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  const bool western = engine->IsWestern();
  const std::size_t typedCount = c.typedKeys.size();
  std::u16string typedWord;
  std::u16string previousWord;
  std::u16string reading;
  std::u16string sentenceReading;
  int previousLength = 0;
  int previousConsumed = 0;
  // Read before the bar is refilled below, since these values stand in when the engine finds
  // nothing: the word for a Western engine, the reading and lengths for the others.
  if (keepPrevious && candidateBar_ && candidateBar_->ItemCount() > 0) {
    if (const auto word = candidateBar_->DefaultWord()) {
      WordBuffer lowered = WordBufferOf(*word);
      engine->LowerString(lowered.data());
      previousWord = lowered.data();
      previousLength = candidateBar_->TypedLength();
      reading = candidateBar_->CompositionText();
      previousConsumed = candidateBar_->TypedConsumed();
    }
  }

  std::vector<KeyInput> keys;
  keys.reserve(typedCount);
  for (const KeyObject* key : c.typedKeys) {
    const std::uint16_t code = key->KeyCode();
    if (IsLetterKeyCode(code)) {
      keys.emplace_back(code, key->IsUpper());
      // A letter key's label counts as typed text only on Full QWERTY; elsewhere the word comes
      // from the candidates or the previous word.
      if (settings.FullQwerty != 0) typedWord += FirstLabelCharacter(*key);
      continue;
    }
    if (!western) {
      const bool capital = code >= u'A' && code <= u'Z';
      // Case travels beside the code: A, 65, is passed as 97 with the capital flag set.
      keys.emplace_back(capital ? code + 32 : code, capital);
    } else {
      keys.emplace_back(engine->EncodeChar(engine->ToLowerChar(code)), key->IsUpper());
    }
    if (settings.PhonePad != 0 || settings.FullQwerty != 0) typedWord += FirstLabelCharacter(*key);
  }

  // Reset first, so a query that throws leaves an empty list and not the candidates of the keys
  // before.
  c.currentCandidates = nullptr;
  RunGuarded([&] {
    std::vector<KeyInput> strokes;
    for (const KeyObject* stroke : c.strokeFilter) strokes.emplace_back(stroke->KeyCode(), 0);
    LetterTables tables;
    if (SurfaceView* view = surfaceHost_ ? surfaceHost_->CurrentView() : nullptr)
      tables = view->CurrentLetterTables();
    c.currentCandidates = engine->GetCandidates(
        keys, strokes, IsCapsLock(), false, KeyboardTypeOf(settings), tables.letters, tables.second,
        settings.RecentWordsContext != 0 ? &recentWords_ : nullptr, !c.composedText.empty(),
        settings.MixedLanguageInput != 0, fixedKeys, &sentenceReading);
  });
  std::vector<Candidate>& list = Candidates();
  DecodeCandidates(list, false, *engine);

  int typedLength = static_cast<int>(typedCount);
  int consumed = 0;
  std::optional<Candidate> setAside;
  bool emptied = false;
  // Outside Western engines the first candidate is handed to the bar as this word, so it is the
  // default. For Western ones only the Full QWERTY arrangement can set it.
  bool typedWordIsDefault = !western;
  if (western && settings.FullQwerty != 0) {
    typedWordIsDefault = ArrangeTypedCandidates(list, typedWord, typedCount, *engine);
  } else if (western) {
    if (list.empty()) {
      // Nothing matches, so the word grows by one letter: after "hel" a fourth key p gives "hel" +
      // "p". The typed keys are not empty here, so typedCount - 1 cannot wrap.
      const std::u16string letter = FirstLabelCharacter(*c.typedKeys.back());
      // A previous word shorter than the keys keeps all it has; the new letter follows it.
      typedWord = previousWord.empty() ? std::u16string(Cut(c.typedKeys.back()->Label()))
                                       : std::u16string(Cut(previousWord, typedCount - 1)) + letter;
    } else {
      // Shows only as much of the best word as was typed: three keys with "hello" in front give
      // "hel".
      typedWord = Cut(list.front().word.View(), typedCount);
      consumed = SpacedByte(list.front());
    }
  } else if (list.empty()) {
    // The reading taken from the bar above is kept with its lengths, so keys that lead nowhere do
    // not wipe what was shown.
    typedWord.clear();
    typedLength = previousLength;
    consumed = previousConsumed;
  } else {
    typedWord = list.front().word.View();
    typedLength = static_cast<int>(list.front().reading.size());
    reading = list.front().reading;
    consumed = SpacedByte(list.front());
    setAside = list.front();
    list.erase(list.begin());
    // Tells a list that held one candidate, now set aside, from a query that found none. Without
    // it the test below would refill the bar for a single candidate even when updateBar is 0.
    emptied = list.empty();
  }
  if (labelsAsText && western) {
    typedWord.clear();
    for (const KeyObject* key : c.typedKeys) typedWord += FirstLabelCharacter(*key);
  }
  typedWord = Cut(typedWord);

  if (candidateBar_ && (updateBar || (list.empty() && !emptied))) {
    candidateBar_->SetCandidates(list, typedWord.c_str(), typedLength, reading, IsCapsLock(),
                                 typedWordIsDefault, 0, 0, 0, consumed);
  }
  // Back in front before anyone else reads the list: ShowCandidateList numbers its items by their
  // place in it.
  if (setAside) list.insert(list.begin(), *setAside);
  if (candidateBar_ && candidateBar_->Backspace()) candidateBar_->Backspace()->Invalidate();

  // Asked only after SetCandidates, so the inline text is the word the bar now holds as its
  // default.
  const auto defaultWord = candidateBar_ ? candidateBar_->DefaultWord() : std::nullopt;
  if (!defaultWord) {
    SendText({}, 0, 0);
    letters.Hide();
  } else {
    SendText(*defaultWord, std::min(defaultWord->size(), kMaxWordUnits), 0);
    if (IsStrokeSurface()) {
      letters.ShowStrokes(c.typedKeys, 0, c.composedText, this);
    } else if (!western) {
      std::u16string shown = c.composedText + sentenceReading;
      // With neither composed text nor a sentence reading, the full key labels are shown, so the
      // letter window is not left blank.
      if (shown.empty()) {
        for (const KeyObject* key : c.typedKeys) shown += key->Label();
      }
      if (c.strokeFilter.empty()) {
        letters.Show(shown, PhonePadFixedCount(), static_cast<int>(c.composedText.size()), this);
      } else {
        letters.ShowStrokes(c.strokeFilter, 1, u"", this);
      }
    }
  }
  UpdateMoreButton();
}

// Returns 0 when there is nothing to list and 1 otherwise, even when no popup exists to show it.
// For a Chinese engine the bar changes over to reading choices while the popup lists the words.
int KeyboardController::ShowCandidateList(int /*reserved*/, int firstPage, int forward, int keepOnce) {
  LanguageEngine* engine = ActiveEngine();
  std::vector<Candidate>& list = Candidates();
  if (list.empty() || !engine || !candidateBar_ || candidateBar_->ItemCount() == 0) return 0;

  std::vector<ListItem> items;
  items.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    items.emplace_back(list[i].word.View(), list[i].reading, static_cast<int>(i), SpacedByte(list[i]),
                       ListItemKind::kCandidateList);
  }

  CompositionState& c = composition_;
  if (engine->IsChinese() && candidateBar_->Associated() == 0) {
    // Built once and then reused until something empties it, so opening the list again keeps the
    // same choices.
    if (c.readingChoices.empty()) {
      std::vector<std::u16string> seen;
      std::vector<Candidate> ofLongerWords;
      for (const Candidate& candidate : list) {
        const bool oneCharacter = candidate.word.Length() == 1;
        // A single character offers its whole reading, a longer word only the first unit of its
        // own. Readings "ma", "mama" (two characters) and "mo" give the choices ma, mo, m, because
        // those of longer words are appended last. A reading already seen is skipped whichever
        // kind brought it.
        const std::u16string reading = oneCharacter ? candidate.reading : candidate.reading.substr(0, 1);
        if (reading.empty() || std::ranges::find(seen, reading) != seen.end()) continue;
        seen.push_back(reading);
        (oneCharacter ? c.readingChoices : ofLongerWords).emplace_back(reading.c_str(), 0);
      }
      c.readingChoices.insert(c.readingChoices.end(), ofLongerWords.begin(), ofLongerWords.end());
    }
    if (!c.readingChoices.empty()) {
      if (IsStrokeSurface()) c.readingChoices.resize(1);
      // Set aside for the call and put back after it, as with the candidates, so the stored
      // choices stay complete.
      const Candidate first = c.readingChoices.front();
      c.readingChoices.erase(c.readingChoices.begin());
      const std::u16string word(Cut(first.word.View()));
      candidateBar_->SetCandidates(c.readingChoices, word.c_str(), static_cast<int>(word.size()), word,
                                   IsCapsLock(), 0, candidateBar_->Associated(), 1, 1, 0);
      c.readingChoices.insert(c.readingChoices.begin(), first);
    }
  }
  if (!listPopup_) return 1;
  if (firstPage == 0) {
    listPopup_->Show(items, this, 1, keepOnce);
  } else {
    // Set before the popup opens; a commit that ends without asking to save its word sets it back
    // to 0.
    c.candidateListMode = 1;
    listPopup_->ShowFirstItems(items, this, 1, firstPage, forward);
  }
  return 1;
}

// Replaces the first typed key that still has a letter key code. A replacement without such a code
// is passed over next time, so repeated calls work from left to right. A null key, or no letter
// key left, changes no key but still refreshes, with the labels as the text.
void KeyboardController::ReplaceFirstLetterKey(KeyObject* key) {
  auto& keys = composition_.typedKeys;
  const auto letter =
      std::ranges::find_if(keys, [](const KeyObject* k) { return IsLetterKeyCode(k->KeyCode()); });
  if (key && letter != keys.end()) *letter = key;
  NotifyTypedKeysChanged();
  RefreshComposition(1, 0, 1, 1);
}
