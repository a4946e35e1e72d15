/*
 * Routes presses on the top keyboard row to function keys, candidate items or the backspace
 * control, and owns the items it shows. OnPointerDown picks the target, the tracker follows the
 * press, and OnGestureEnd passes the key the target returns to the host. Handling that key can
 * replace the items in the middle of an event, so the pointer, timer and gesture-end handlers open
 * an EventScope, and replaced items wait in retired_ until the outermost scope closes.
 */
#include "ime/panels/candidate_bar/candidate_bar.h"

#include <utility>

#include "ime/core/config/config_store.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/core/words/list_item.h"
#include "ime/panels/candidate_bar/backspace_key.h"
#include "ime/panels/function_keys/function_key.h"
#include "platform/windows/windows.h"

// Scopes nest: a repeat tick enters OnTimer at depth 1 and OnGestureEnd at depth 2. Leaving the
// inner one frees nothing; the items go when the outer one brings the depth back to 0.
CandidateBar::EventScope::~EventScope() {
  if (--bar_.eventDepth_ == 0) bar_.retired_.clear();
}

CandidateBar::CandidateBar(KeyboardHost* host) : PanelBase(host), tracker_(*this, host, 0) {
  backspace_ = new BackspaceKey(host);
  // functionKeys_ has five slots indexed by mode, so kModeCount must not exceed five.
  for (int mode = 0; mode < FunctionKey::kModeCount; ++mode) {
    functionKeys_[static_cast<std::size_t>(mode)] = new FunctionKey(host, mode, mode == 0 ? 0 : 1);
    AddChild(functionKeys_[static_cast<std::size_t>(mode)]);
  }
  AddChild(backspace_);
  Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 1);
}

CandidateBar::~CandidateBar() = default;

void CandidateBar::Layout(int x, int y, int /*flag*/) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT bar{0, 0, config.ScreenWidth(), config.RowHeight()};
  if (ConfigStore::IsLandscape()) OffsetRect(&bar, config.LandscapeOffset(), 0);
  SetRect(bar.left, bar.top, bar.right, bar.bottom, false);
  MoveChildren(x, y, 0);
  // Shown items keep the positions they were built with, so they are built again once the bar and
  // its children have moved.
  if (!items_.empty()) RebuildItems();
}

void CandidateBar::OnPointerDown(HWND window, int x, int y) {
  EventScope scope(*this);
  PlayFeedbackSound(kKeySound);
  pressed_ = nullptr;
  moved_ = false;
  const POINT point{x, y};
  if (!items_.empty()) {
    // The search runs to the end, so where items overlap the later one gets the press. Items also
    // win over the backspace control.
    for (const std::unique_ptr<CandidateItem>& item : items_) {
      if (item->Contains(point)) pressed_ = item.get();
    }
    if (!pressed_ && backspace_->Contains(point)) pressed_ = backspace_;
  } else {
    pressed_ = ChildAtPoint(point);
  }
  if (!pressed_) return;
  tracker_.OnPointerDown(window, x, y, pressed_, true, false);
  if (pressed_ == backspace_) {
    backspace_->SetPressed(true);
    backspace_->Invalidate();
    SetTimer(host_->Window(), kBackspaceRepeatTimerId, ConfigStore::kAutoRepeatDelay, nullptr);
  }
}

void CandidateBar::OnPointerMove(HWND window, int x, int y) {
  EventScope scope(*this);
  tracker_.OnPointerMove(window, x, y);
  // The control can change ends once per press, and not while a word is composed.
  if (pressed_ == backspace_ && !moved_ && !IsComposingWord(*host_)) FollowBackspaceDrag(x, y);
}

// Moves the control when the pointer enters the narrow column at the opposite end. In portrait,
// with a screen 480 wide and a narrow column of 50, a control on the right moves at x 0 to 49 and
// one on the left at x 430 to 479, as PtInRect leaves out the right edge. Setting moved_ makes the
// release end without a gesture.
void CandidateBar::FollowBackspaceDrag(int x, int y) {
  ConfigStore& config = *ConfigStore::Instance();
  const int narrow = config.NarrowColumnWidth();
  const int width = config.ScreenWidth();
  RECT left{0, 0, narrow, config.KeyHeight()};
  if (ConfigStore::IsLandscape()) OffsetRect(&left, config.LandscapeOffset(), 0);
  const RECT right{width - narrow, 0, width, config.KeyHeight()};
  const POINT point{x, y};
  int& atLeft = config.Settings.BackspaceAtLeft;
  if (!(atLeft ? PtInRect(&right, point) : PtInRect(&left, point))) return;
  atLeft = atLeft ? 0 : 1;
  config.SaveSetting(kSettingBackspaceAtLeft, &atLeft);
  Layout(0, config.ScreenHeight(), 0);
  Invalidate();
  moved_ = true;
}

void CandidateBar::OnPointerUp(HWND window, int x, int y) {
  EventScope scope(*this);
  if (pressed_) {
    // The repeat timer stops before the tracker sees the release, so no further deletion can
    // follow the one the release itself may send.
    if (pressed_ == backspace_) {
      KillTimer(host_->Window(), kBackspaceRepeatTimerId);
      backspace_->SetPressed(false);
      backspace_->Invalidate();
    }
    if (moved_) {
      // The press is over without a gesture; its long-press timer must not fire for it later.
      KillTimer(host_->Window(), gesture::kLongPressTimerId);
    } else {
      tracker_.OnPointerUp(window, x, y, false, false);
    }
  }
  pressed_ = nullptr;
  moved_ = false;
}

void CandidateBar::OnTimer(HWND window, UINT id) {
  EventScope scope(*this);
  if (pressed_ == backspace_) {
    // Only the repeat timer deletes; the tracker's long-press timer would add a deletion a second.
    KillTimer(host_->Window(), id);
    if (id != kBackspaceRepeatTimerId) return;
    // A repeat is handled as a tap. Setting the timer again afterwards replaces the first delay
    // with the repeat period.
    OnGestureEnd(gesture::kTap, backspace_);
    SetTimer(host_->Window(), kBackspaceRepeatTimerId, ConfigStore::kAutoRepeatPeriod, nullptr);
    return;
  }
  if (id != gesture::kLongPressTimerId) return;
  KillTimer(host_->Window(), id);
  if (UiElement* element = tracker_.PressedElement()) OnGestureChange(window, gesture::kLongPress, element);
}

void CandidateBar::OnGestureEnd(int result, UiElement* element) {
  if (!element) return;
  EventScope scope(*this);
  try {
    if (KeyObject* key = element->OnAction(result, 0)) host_->OnKey(key, 0, 0);
  } catch (...) {
    // A key that fails ends the press like any other; the bar stays usable.
  }
}

void CandidateBar::OnGestureChange(HWND /*window*/, int result, UiElement* element) {
  KillTimer(host_->Window(), kBackspaceRepeatTimerId);
  // IsItem must come before the cast, because the pressed element can also be a function key or
  // the backspace control.
  if (result == gesture::kLongPress && IsItem(element)) ShowWordMenu(*static_cast<CandidateItem*>(element));
}

// Finds the element by address among the items now shown, so a retired item gives false. KeyCode
// is called first, so the element must still be alive.
bool CandidateBar::IsItem(UiElement* element) const {
  if (!element || element->KeyCode() != elementcode::kCandidateItem) return false;
  for (const std::unique_ptr<CandidateItem>& item : items_) {
    if (item.get() == element) return true;
  }
  return false;
}

void CandidateBar::Paint(HWND window, HDC dc, const RECT* clip) {
  // Presses do not reach the function keys while items are shown, so they are not drawn then,
  // not even beside a short row.
  if (items_.empty()) {
    PaintChildren(window, dc, clip, children_);
  } else if (backspace_->Intersects(clip)) {
    backspace_->Paint(window, dc, clip);
  }
  for (const std::unique_ptr<CandidateItem>& item : items_) {
    if (item->Intersects(clip)) item->Paint(window, dc, clip);
  }
}

void CandidateBar::RetireItems() {
  if (items_.empty()) return;
  // A shown completion list answers to one of these items.
  int kind = 0;
  if (host_->ListPopupKind(&kind) && kind == static_cast<int>(ListItemKind::kCompletionList))
    host_->HideListPopup();
  // IsItem searches items_, so this has to run before the items are moved or freed; otherwise
  // pressed_ would keep pointing at an item that is gone.
  if (pressed_ && IsItem(pressed_)) pressed_ = nullptr;
  if (eventDepth_ == 0) {
    items_.clear();
    return;
  }
  // An event may still be running inside one of these items. Moving the unique_ptr keeps the
  // object at its address, so pointers held further up the call stack stay valid.
  for (std::unique_ptr<CandidateItem>& item : items_) retired_.push_back(std::move(item));
  items_.clear();
}

void CandidateBar::ResetCandidateState() {
  RetireItems();
  typedWord_.reset();
  typedLength_ = 0;
  associated_ = 0;
  listMode_ = 0;
  noDefault_ = 0;
  typedConsumed_ = 0;
  pagePosition_ = 0;
  compositionText_.clear();
}

// `typedWord` must not point into the bar's own typed word, which the reset destroys before the
// text is read.
void CandidateBar::SetCandidates(const std::vector<Candidate>& candidates, const char16_t* typedWord,
                                 int typedLength, std::u16string compositionText, int capsLock,
                                 int typedWordIsDefault, int associated, int listMode, int noDefault,
                                 int typedConsumed) {
  ResetCandidateState();
  candidates_ = candidates;
  // Reads compositionText, so it has to come before the move below.
  typedWord_.emplace(typedWord, compositionText, 7, 0, 0);
  typedLength_ = typedLength;
  compositionText_ = std::move(compositionText);
  capsLock_ = capsLock;
  typedWordIsDefault_ = typedWordIsDefault;
  associated_ = associated;
  listMode_ = listMode;
  noDefault_ = noDefault;
  typedConsumed_ = typedConsumed;
  // Comes last because the items are built from the fields set above.
  RebuildItems();
  Invalidate();
}

void CandidateBar::ClearCandidates() {
  ResetCandidateState();
  // With no items left, the next paint draws the function keys again.
  Invalidate();
}
