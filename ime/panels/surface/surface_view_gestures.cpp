// How presses on a surface view become keys: the gesture tracker's reports, the long press and its
// menu, the layout switch, the capital mode and the space control's drag.

#include <algorithm>
#include <initializer_list>

#include "engine/api/surface_provider.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/core/keys/key_codes.h"
#include "ime/core/keys/letter_key.h"
#include "ime/core/keys/static_keys.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/core/transitions/transition_player.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/surface/bottom_row.h"
#include "ime/panels/surface/key_cells.h"
#include "ime/panels/surface/press_effect.h"
#include "ime/panels/surface/space_key.h"
#include "ime/panels/surface/surface_host.h"
#include "ime/panels/surface/surface_key.h"
#include "ime/panels/surface/surface_view.h"
#include "platform/services/debug_output.h"
#include "platform/services/message_box.h"
#include "platform/windows/windows.h"

namespace {

// The long press waits longer on the smaller Full QWERTY keys and without prediction.
constexpr int kLongPressBase = 500;
// Factors are in tenths, so the delay stays in whole numbers; two of them multiplied together are
// divided by 100.
constexpr int kFullQwertyFactorTenths = 16;
constexpr int kTwoLetterFactorTenths = 12;
constexpr int kNoPredictionFactorTenths = 12;

constexpr UINT kBeepWarning = 0x30;
constexpr UINT kBeepDefault = 0;

// The Phone Pad keys of the groups 301..308, which the capital mode shifts.
constexpr std::initializer_list<int> kShiftedPadCells = {2, 3, 6, 7, 8, 11, 12, 13};

// The cast gives null when the host has no effect or one of another kind, so callers test the
// result before using it.
PressEffect* PressEffectOf(KeyboardHost* host) { return dynamic_cast<PressEffect*>(host->PressEffect()); }

bool PressEffectOn() { return ConfigStore::Instance()->Settings.ButtonPressEffect != 0; }

// The key set a slide in `direction` leads to from `from`: rightward Full QWERTY, Vexa, Phone Pad.
KeyLayout NextLayout(KeyLayout from, int direction) {
  constexpr std::array<KeyLayout, 3> kRightwardOrder = {KeyLayout::kFullQwerty, KeyLayout::kVexa,
                                                        KeyLayout::kPhonePad};
  // The search cannot fail, because all three layouts stand in the array.
  const auto at = static_cast<int>(std::ranges::find(kRightwardOrder, from) - kRightwardOrder.begin());
  // Going back one place is written as two steps forward, which keeps the sum positive. Leftward
  // from Full QWERTY is (0 + 2) % 3 = 2, the Phone Pad; rightward from the Phone Pad is (2 + 1) %
  // 3 = 0, Full QWERTY.
  const int step = direction == gesture::kSlideRightward ? 1 : 2;
  return kRightwardOrder[static_cast<std::size_t>((at + step) % 3)];
}

// The drop zone of a bottom-row cell: the cell under the candidate bar, narrowed by a quarter
// column on either side.
RECT SpaceDropZone(int cell) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT zone;
  GridCellRect(&zone, cell);
  OffsetRect(&zone, 0, config.RowHeight());
  if (ConfigStore::IsLandscape()) OffsetRect(&zone, config.LandscapeOffset(), 0);
  InflateRect(&zone, -config.ColumnWidth() / 4, 0);
  return zone;
}

}  // namespace

// The base is scaled by both factors: 500 * 12 * 10 / 100 = 600 ms on Vexa or the Phone Pad with
// prediction, 720 without it, and 800 or 960 on Full QWERTY.
UINT SurfaceView::LongPressDelay() const {
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  const int layoutFactor = settings.FullQwerty != 0 ? kFullQwertyFactorTenths : kTwoLetterFactorTenths;
  const int predictionFactor = settings.PredictiveInput != 0 ? 10 : kNoPredictionFactorTenths;
  return static_cast<UINT>(kLongPressBase * layoutFactor * predictionFactor / 100);
}

// Setting a timer under an id that is already running on the window replaces it, so a new call
// restarts the wait instead of adding a second timer.
void SurfaceView::StartLongPressTimer(UINT delay) {
  SetTimer(host_->Window(), kKeyLongPressTimerId, delay, nullptr);
}

// Starts a press: the flags of the last one are cleared and the key under the finger is found
// before the tracker hears of it. A press that hits no key still reaches the tracker, but gets no
// timer and no pressed look.
void SurfaceView::OnPointerDown(HWND window, int x, int y) {
  PlayFeedbackSound(kKeySound);
  consumed_ = false;
  longPressed_ = false;
  pressed_ = ChildAtPoint(POINT{x, y});

  // Strokes are drawn over a Chinese word being composed, or anywhere on the stroke surface.
  bool recordPath = false;
  // With stroke support off no path is recorded, not even on the stroke surface.
  if (ConfigStore::Instance()->Settings.StrokeSupport != 0) {
    LanguageEngine* engine = Engine();
    int associated = 0;
    const bool composingChinese = engine != nullptr && engine->IsChinese() &&
                                  host_->GetCompositionState(&associated) && associated == 0;
    recordPath = composingChinese || host_->IsStrokeSurface();
  }
  tracker_.OnPointerDown(window, x, y, pressed_, false, recordPath);
  if (pressed_ == nullptr) return;

  pressed_->SetPressed(true);
  const bool space = IsSpaceControl(pressed_);
  if (space) pressed_->Invalidate();
  StartLongPressTimer(LongPressDelay());
  // The space control keeps only its timer, which drives the repeat; the shift reset and the press
  // overlay are for the other keys.
  if (space) return;
  if (SurfaceKey* key = AsSurfaceKey(pressed_)) key->RestShift();
  pressed_->Invalidate();
  if (PressEffectOn()) {
    if (PressEffect* effect = PressEffectOf(host_)) {
      // A pressed element that is no SurfaceKey has no halves, so the overlay covers its whole
      // cell.
      const SurfaceKey* key = AsSurfaceKey(pressed_);
      effect->ShowOver(this, pressed_->Position(), key != nullptr ? key->Half() : SurfaceKey::kWholeCell);
    }
  }
}

// The long-press wait starts again whenever the gesture changes, so the finger must hold one
// gesture for the full delay. For the space control the timer is stopped and not started again,
// which also ends a running repeat.
void SurfaceView::OnGestureChange(HWND /*window*/, int result, UiElement* /*element*/) {
  gestureResult_ = result;
  if (pressed_ != nullptr) {
    if (PressEffect* effect = PressEffectOf(host_)) effect->Invalidate();
  }
  KillTimer(host_->Window(), kKeyLongPressTimerId);
  if (pressed_ != nullptr && !IsSpaceControl(pressed_)) StartLongPressTimer(LongPressDelay());
}

void SurfaceView::OnSlideUp(UiElement* element) {
  SurfaceKey* key = AsSurfaceKey(element);
  if (key == nullptr) return;
  // Flips the shift instead of setting it, so sliding up on a key that already shows capitals
  // gives the small letter.
  key->SetCurrentShift(key->CurrentShift() == 0 ? 1 : 0);
  key->Invalidate();
}

void SurfaceView::OnPointerMove(HWND window, int x, int y) {
  // The tracker goes first: should it report a horizontal slide, OnHorizontalSlide ends the press
  // and clears pressed_, and the drag test below then fails.
  tracker_.OnPointerMove(window, x, y);
  if (ConfigStore::Instance()->Settings.PhonePad == 0 && pressed_ != nullptr && pressed_ == space_)
    DragSpaceControl(x, y);
}

// Moves the space control one step at a time: from the middle to either side, and from a side only
// back to the middle. Testing the current cell keeps further moves inside the same zone from
// arranging the row again.
void SurfaceView::DragSpaceControl(int x, int y) {
  const POINT point{x, y};
  const int cell = space_->Position();
  int variant = -1;
  RECT middle = SpaceDropZone(BottomRowCellsOf(0).space);
  RECT left = SpaceDropZone(BottomRowCellsOf(1).space);
  RECT right = SpaceDropZone(BottomRowCellsOf(2).space);
  if (cell != BottomRowCellsOf(0).space && PtInRect(&middle, point)) variant = 0;
  if (cell == BottomRowCellsOf(0).space && PtInRect(&left, point)) variant = 1;
  if (cell == BottomRowCellsOf(0).space && PtInRect(&right, point)) variant = 2;
  if (variant < 0) return;
  // Marks the press as used, so that letting go after the drag does not also type a space.
  consumed_ = true;
  ArrangeBottomRow(variant, true);
  // The other views follow with save off: the setting is written once, by the view under the
  // finger, and is already stored when they rebuild their tables.
  ForEachOtherView([](SurfaceView& view, int v) { view.ArrangeBottomRow(v, false); }, variant);
}

// The action is a plain function pointer, so a lambda passed here cannot capture; what it needs
// travels in `argument`. Empty slots of the host are skipped.
void SurfaceView::ForEachOtherView(void (*action)(SurfaceView&, int), int argument) {
  if (surfaceHost_ == nullptr) return;
  for (int i = 0; i < SurfaceHost::kMaxViews; ++i) {
    SurfaceView* view = surfaceHost_->ViewAt(i);
    if (view != nullptr && view != this) action(*view, argument);
  }
}

void SurfaceView::ArrangeBottomRow(int variant, bool save) {
  // A view without a provider is left alone; this check must stay ahead of the uses of space_ and
  // the key arrays below.
  if (provider_ == nullptr || variant < 0 || variant >= kBottomRowArrangements) return;
  const BottomRowCells cells = BottomRowCellsOf(variant);
  space_->SetPosition(cells.space);
  // Vexa key k shares its cell with Full QWERTY halves 2k and 2k + 1, so for k = 1 halves 2 and 3
  // move along. Both layouts are moved whichever is shown, so a later layout switch finds them in
  // place.
  for (std::size_t k = 0; k < bottomVexa_.size(); ++k) {
    const int cell = cells.keys[k];
    for (UiElement* key :
         {static_cast<UiElement*>(bottomVexa_[k]), static_cast<UiElement*>(bottomHalves_[2 * k]),
          static_cast<UiElement*>(bottomHalves_[2 * k + 1])}) {
      key->SetPosition(cell);
      if (save) key->Invalidate();
    }
  }
  if (save) {
    space_->Invalidate();
    ConfigStore::Instance()->SaveSetting(kSettingSpaceArrangement, &variant);
  }
  // Rebuilt last, once the keys have their new positions and a requested save is done.
  RebuildLetterTables();
}

void SurfaceView::OnPointerUp(HWND window, int x, int y) {
  // The release after a long-press menu or a horizontal slide ends here, since both have already
  // cleared pressed_. Only the flags remain to be reset.
  if (pressed_ == nullptr) {
    consumed_ = false;
    longPressed_ = false;
    return;
  }
  // The press state is cleared whatever the gesture's handling throws.
  try {
    // The timer is stopped before the gesture is worked out, so a long press cannot follow the
    // release.
    KillTimer(host_->Window(), kKeyLongPressTimerId);
    pressed_->SetPressed(false);
    if (IsSpaceControl(pressed_)) {
      pressed_->Invalidate();
      // Double taps count only on the space control, halves only on the keys.
      tracker_.OnPointerUp(window, x, y, false, true);
    } else {
      if (PressEffectOn()) {
        if (PressEffect* effect = PressEffectOf(host_)) effect->Hide();
      }
      tracker_.OnPointerUp(window, x, y, true, false);
    }
  } catch (...) {
  }
  pressed_ = nullptr;
  consumed_ = false;
  longPressed_ = false;
}

// Puts a key back to its resting look after a press. The flag is cleared for other elements and
// null as well, so a used-up press does not silence the next one.
void SurfaceView::RestoreKey(UiElement* element) {
  if (SurfaceKey* key = AsSurfaceKey(element)) {
    key->RestShift();
    key->Invalidate();
  }
  consumed_ = false;
}

// Besides the tracker, the space repeat in OnTimer and the stroke path in OnSlidePath end their
// gestures through here. An exception goes no further, and the press no longer counts as used up.
void SurfaceView::OnGestureEnd(int result, UiElement* element) {
  try {
    EndGesture(result, element);
  } catch (...) {
    consumed_ = false;
  }
}

void SurfaceView::EndGesture(int result, UiElement* element) {
  if (result == gesture::kDoubleTap) OutputDebugStringW(u"received double click...\n");
  if (element == nullptr) {
    consumed_ = false;
    return;
  }
  // The press has already done its work, so the key is only restored and no face is asked for.
  if (consumed_) {
    RestoreKey(element);
    return;
  }
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  // The face is fetched before the capital mode may change below, so a single capital still goes
  // out as a capital.
  KeyObject* face = element->OnAction(result, 0);
  if (face == nullptr) {
    // A tap on an empty letter slot while a Chinese word is composed shows all its candidates.
    LanguageEngine* engine = host_->ActiveEngine();
    if (settings.PhonePad != 0 && engine != nullptr && !engine->IsWestern() && host_->IsComposing() &&
        InCells(element->Position(), kLetterSlotCells) && !IsStrokeSurface()) {
      host_->ShowCandidateList(1, 1, 0, 0);
    }
  } else if (settings.PhonePad != 0 && face->KeyCode() == keycode::kEnter && host_->HasCandidates()) {
    // ENTER on the Phone Pad opens the candidate list while there are candidates, and is not sent
    // itself.
    host_->ShowCandidateList(1, 1, 0, 0);
  } else if (face->KeyCode() == StaticKeys().shift.KeyCode() && result == gesture::kUp) {
    // Sliding up on the shift key locks capitals from either other mode, and a second slide
    // releases the lock.
    SetCapitalMode(capitalMode_ != kCapsLock ? kCapsLock : kCapitalOff);
  } else if (!host_->HasActiveEngine() && settings.PhonePad != 0 && IsGroupCode(face->KeyCode())) {
    // Without prediction a group key offers its letters on the letter slots for picking.
    ShowGroupOnLetterSlots(face->KeyCode(), face->IsUpper(), true);
  } else {
    // The one-time capital is used up by whichever key gets this far, SPACE included; the branches
    // above leave it on.
    if (capitalMode_ == kCapitalOnce) SetCapitalMode(kCapitalOff);
    host_->OnKey(face, 0, longPressed_ ? 1 : 0);
  }
  if (!IsSpaceControl(element)) {
    RestoreKey(element);
  } else {
    consumed_ = false;
  }
}

// The item's key goes straight to the host, without EndGesture, so a choice from the menu does not
// use up a one-time capital.
void SurfaceView::OnItemChosen(const ListItem& item, const std::vector<ListItem>& /*items*/) {
  host_->OnKey(item.key, 0, host_->HasActiveEngine() ? 1 : 0);
}

void SurfaceView::OnItemLongPress(const ListItem& item, const std::vector<ListItem>& items) {
  OnItemChosen(item, items);
}

void SurfaceView::OnTimer(HWND /*window*/, UINT id) {
  // The tracker's own timer would add a SPACE a second to the repeat and run the long press again.
  if (pressed_ == nullptr || id != kKeyLongPressTimerId) return;
  longPressed_ = true;
  // A window timer keeps firing until it is killed, so it is stopped here to make the long press
  // happen once.
  KillTimer(host_->Window(), kKeyLongPressTimerId);
  if (IsSpaceControl(pressed_)) {
    OnGestureEnd(gesture::kTap, pressed_);
    // The first space comes after the long-press delay, the following ones every 80 ms, as each
    // tick sets the timer again.
    StartLongPressTimer(kSpaceRepeatPeriod);
    return;
  }
  SurfaceKey* key = AsSurfaceKey(pressed_);
  if (key == nullptr) return;
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  const bool engine = host_->HasActiveEngine();
  // A held tap or upward slide opens the menu on each layout. Left and right do so on Full QWERTY
  // or without an engine, the upper diagonals only off Full QWERTY and without an engine. Other
  // gestures open none, and their release still sends the key.
  const int r = tracker_.RunningResult();
  bool menu = false;
  switch (r) {
    case gesture::kTap:
    case gesture::kUp:
      menu = true;
      break;
    case gesture::kLeft:
    case gesture::kRight:
      menu = settings.FullQwerty != 0 || !engine;
      break;
    case gesture::kUpLeft:
    case gesture::kUpRight:
      menu = settings.FullQwerty == 0 && !engine;
      break;
    default:
      break;
  }
  if (menu) OpenLongPressMenu(*key, r);
}

// Collects the menu of a held key by layout, then hands the press over to the popup. `counter`
// numbers the items across all the helpers, so ids stay unique within one menu.
void SurfaceView::OpenLongPressMenu(SurfaceKey& key, int result) {
  const HeldSettings& settings = ConfigStore::Instance()->Settings;
  std::vector<ListItem> list;
  int counter = 0;
  const bool s = key.CurrentShift() == 1;
  KillTimer(host_->Window(), kKeyLongPressTimerId);
  if (settings.PhonePad != 0 && IsStrokeSurface()) {
    // The stroke surface's keys send their down face at once.
    if (!consumed_) {
      // The list stays empty on this path, so the method leaves early below with the press marked
      // as used, and the release does not send the face again.
      if (KeyObject* face = key.FaceForGesture(false, gesture::kDown)) host_->OnKey(face, 0, 0);
    }
  } else if (settings.PhonePad != 0) {
    const KeyObject* tap = key.Face(0);
    if (tap != nullptr && IsGroupCode(tap->KeyCode())) {
      // The two arrays run in parallel: chars[i] is the character and glyphs[i] its glyph, so the
      // index must be kept when zero entries are skipped.
      const GroupChars chars = GetGroupKeyChars(tap->KeyCode(), s, provider_, true);
      const GroupChars glyphs = GetGroupKeyChars(tap->KeyCode(), s, provider_, false);
      for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == 0) continue;
        ListItem item;
        item.id = counter++;
        item.key = CharKeyRegistry::KeyForChar(chars[i], glyphs[i]);
        if (item.key != nullptr) list.push_back(item);
        if (provider_->GetPopupFlag() != 0) AddAlternatives(list, chars[i], counter);
      }
    }
    AddFaceItem(list, key, gesture::kDown, counter, true, false);
    AddFaceItem(list, key, gesture::kDown, counter, false, false);
  } else if (settings.FullQwerty != 0) {
    for (const int g : {gesture::kTap, gesture::kLeft, gesture::kRight})
      AddFaceItem(list, key, g, counter, s, false);
    AddFaceItem(list, key, gesture::kDown, counter, true, false);
    AddFaceItem(list, key, gesture::kDown, counter, false, false);
    // Alternatives of the held gesture's face come after the plain faces, so that the duplicate
    // test in AddAlternatives sees them.
    AddFaceItem(list, key, result, counter, s, true);
  } else {
    // Here the key's left and right letters are listed, with no entry for the tap, and the
    // alternatives of both follow at the end.
    for (const int g : {gesture::kLeft, gesture::kRight}) AddFaceItem(list, key, g, counter, s, false);
    AddFaceItem(list, key, gesture::kDown, counter, true, false);
    AddFaceItem(list, key, gesture::kDown, counter, false, false);
    for (const int g : {gesture::kLeft, gesture::kRight}) AddFaceItem(list, key, g, counter, s, true);
  }
  consumed_ = true;
  if (list.empty()) return;  // the key stays held, and its release sends nothing

  host_->ShowListPopup(list, this, 1, 0, 0);
  // The menu takes over the touch: further moves of the finger must not slide or switch the
  // layout under it.
  tracker_.EndPress(host_->Window());
  if (PressEffect* effect = PressEffectOf(host_)) effect->Hide();
  // With pressed_ cleared below, OnPointerUp will not touch this key any more, so its shift and
  // pressed look must be reset here.
  key.RestShift();
  key.Invalidate();
  key.SetPressed(false);
  key.Invalidate();
  pressed_ = nullptr;
  longPressed_ = false;
  host_->InvalidateKeyboard();
}

// Adds one face of the key, or with `variants` only the alternatives of its character. A gesture
// beyond kDown or a missing face adds nothing.
void SurfaceView::AddFaceItem(std::vector<ListItem>& list, SurfaceKey& key, int gesture, int& counter,
                              bool shifted, bool variants) {
  if (gesture > gesture::kDown) return;
  KeyObject* face = key.PeekFace(shifted, gesture);
  if (face == nullptr) return;
  if (variants) {
    // Full QWERTY takes the character from the face's label, with 0 for an empty one; the other
    // layouts take the key code.
    const char16_t ch = ConfigStore::Instance()->Settings.FullQwerty != 0
                            ? (face->Label().empty() ? u'\0' : face->Label().front())
                            : static_cast<char16_t>(face->KeyCode());
    if (provider_->GetPopupFlag() != 0) AddAlternatives(list, ch, counter);
    return;
  }
  // Faces that look alike (a letter that is its own neighbour, the shared down face) are listed once.
  const bool shown = std::ranges::any_of(list, [face](const ListItem& item) {
    return item.key != nullptr && item.key->GlyphIndex() == face->GlyphIndex();
  });
  if (shown) return;
  ListItem item;
  item.id = counter++;
  item.key = face;
  list.push_back(item);
}

void SurfaceView::AddAlternatives(std::vector<ListItem>& list, char16_t ch, int& counter) {
  const auto add = [&](KeyObject* key) {
    ListItem item;
    item.id = counter++;
    item.key = key;
    list.push_back(item);
  };
  for (KeyObject* variant : CharKeyRegistry::AccentVariants(ch)) add(variant);
  // The letters the surface's data says the key also stands for: a Russian key carries the letters
  // of its row that have no key of their own. Those listed already as accents are not repeated.
  const char16_t small = provider_->ToLowerChar(ch);
  // A character that changes when made small was a capital. The surface data is asked with the
  // small letter and its answers are turned back into capitals, so 'A' is looked up as 'a'. A
  // character without case counts as small.
  const bool upper = small != ch;
  std::vector<char16_t> outputs;
  provider_->AppendKeyOutput(small, &outputs);
  for (const char16_t output : outputs) {
    const char16_t letter = upper ? provider_->ToUpperChar(output) : output;
    // The test covers the whole list, so it also catches the key's own faces and a letter the
    // surface data names twice.
    const bool listed = std::ranges::any_of(list, [letter](const ListItem& item) {
      return item.key != nullptr && item.key->Label() == std::u16string_view(&letter, 1);
    });
    if (listed) continue;
    if (KeyObject* key = OutputLetterKey(letter, upper)) add(key);
  }
}

KeyObject* SurfaceView::OutputLetterKey(char16_t letter, bool upper) {
  // Keys are stored under the letter as shown, so a capital and its small letter get separate
  // keys, and opening the menu again reuses them.
  const auto made = outputLetters_.find(letter);
  if (made != outputLetters_.end()) return made->second;
  // A letter the dictionaries know joins the word being typed by its dictionary code, as the
  // accented letters do; any other goes out as it stands.
  const char16_t coded = provider_->EncodeChar(letter);
  // Only a code that fits in one byte counts as a dictionary code: 0xE4 would be sent as the code
  // with the character flags, while for 0x0451 the letter itself is sent without flags.
  const bool dictionaryLetter = coded <= 0xFF;
  KeyObject* key = Keep(
      std::make_unique<LetterKey>(dictionaryLetter ? coded : letter, std::u16string_view(&letter, 1),
                                  dictionaryLetter ? kCharacterKeyFlags : KeyFlags{}, kNoGlyphCell, upper));
  outputLetters_.emplace(letter, key);
  return key;
}

// From here on the finger draws a stroke, so the key it started on must not be typed at release.
void SurfaceView::OnSlideStart() { consumed_ = true; }

void SurfaceView::OnSlidePath(int pathClass) {
  // A path that matches no stroke key only beeps, whatever the sound setting; the beep for a
  // recognised stroke does depend on it.
  KeyObject* stroke = CharKeyRegistry::SpecialKey(pathClass);
  if (stroke == nullptr) {
    MessageBeep(kBeepWarning);
  } else {
    host_->OnKey(stroke, 0, 1);
    if (ConfigStore::Instance()->Settings.SoundEffects != 0) MessageBeep(kBeepDefault);
  }
  // Relies on OnSlideStart having marked the press as used: the tap then only restores the key and
  // clears the flag instead of typing it.
  OnGestureEnd(gesture::kTap, tracker_.PressedElement());
}

// The press is ended before the layout can change, while its key set is still the one in force.
// This happens even when switching is turned off, so a horizontal slide types nothing either way.
void SurfaceView::OnHorizontalSlide(HWND window, int direction, int x, int y) {
  consumed_ = true;
  OnPointerUp(window, x, y);
  if (ConfigStore::Instance()->Settings.NoSwipeLayoutSwitch == 0) SwitchLayoutBySwipe(direction);
}

void SurfaceView::SwitchLayoutBySwipe(int direction) {
  if (IsComposingWord(*host_) || IsStrokeSurface()) return;
  PlayFeedbackSound(kSlideSound);
  // Must be read before SaveKeyLayout, which changes the layout in force.
  const KeyLayout from = LayoutInForce();
  const KeyLayout to = NextLayout(from, direction);
  // Vexa has no setting of its own: it is stored as 0 and 0, Full QWERTY as 1 and 0, the Phone Pad
  // as 0 and 1.
  SaveKeyLayout(to == KeyLayout::kFullQwerty ? 1 : 0, to == KeyLayout::kPhonePad ? 1 : 0);
  // The other views switch at once, as only this one slides. SelectKeySet goes by the layout in
  // force, so it has to follow the save.
  ForEachOtherView([](SurfaceView& view, int) { view.SelectKeySet(); }, 0);
  // Setting 36 only says whether the change slides in; without the animation, or when none could
  // be made, the new keys show at once.
  std::unique_ptr<SlideAnimation> slide;
  if (ConfigStore::Instance()->Settings.AnimateTransitions != 0) {
    slide = BuildSlideTransition(rect_, host_->Window(), direction, KeySet(from), KeySet(to), *this, 0);
  }
  if (slide) {
    // This view keeps its old key set until the slide reports its end to OnTransitionDone.
    TransitionPlayer::Instance(host_)->Start(std::move(slide), host_->Window(), this);
  } else {
    SelectKeySet();
    host_->InvalidateKeyboard();
  }
}

// Applies the mode to all three key sets, not just the one shown, so it holds across a layout
// switch. One-time capitals and Caps Lock shift the keys alike; they differ only in EndGesture,
// which drops the former after a key.
void SurfaceView::SetCapitalMode(int mode) {
  if (host_->IsStrokeSurface()) return;
  capitalMode_ = mode;
  const int shift = mode != kCapitalOff ? 1 : 0;
  const auto apply = [shift](UiElement* element) {
    if (SurfaceKey* key = AsSurfaceKey(element)) {
      key->SetShift(shift);
      key->Invalidate();
    }
  };
  for (UiElement* element : vexaSet_) {
    const SurfaceKey* key = AsSurfaceKey(element);
    // The tap face is read in the key's present shift state, and on Vexa only letters follow the
    // mode; keys with other tap faces keep their state.
    const KeyObject* tap =
        key != nullptr ? key->Face(key->CurrentShift() == 1 ? SurfaceKey::kShifted : 0) : nullptr;
    if (tap != nullptr && IsLetterKeyCode(tap->KeyCode())) apply(element);
  }
  for (UiElement* element : qwertySet_) {
    const SurfaceKey* key = AsSurfaceKey(element);
    const KeyObject* tap =
        key != nullptr ? key->Face(key->CurrentShift() == 1 ? SurfaceKey::kShifted : 0) : nullptr;
    // Full QWERTY is wider: each key with a tap face follows the mode, except those that type
    // SPACE.
    if (tap != nullptr && tap->KeyCode() != keycode::kSpace) apply(element);
  }
  for (UiElement* element : padSet_) {
    // The Phone Pad goes by cell and not by face.
    if (element != nullptr && InCells(element->Position(), kShiftedPadCells)) apply(element);
  }
  host_->RedrawToolbarButtons(1);
}
