/*
 * Runs the list pop-up: builds its buttons, turns its pages and tells the listener what was
 * chosen. ShowMenu makes a button for each entry, while Show goes through ShowPage, which rebuilds
 * the buttons of one page at a time. A press goes to the gesture tracker and also marks a button;
 * a release, a long-press timer or a slide then ends it, with pressEnded_ keeping a second ending
 * from counting. Choices pass through Dispatch, which calls the listener and then decides whether
 * the list closes.
 */
#include "ime/panels/list_popup/list_popup.h"

#include <algorithm>
#include <utility>

#include "engine/api/language_engine.h"
#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/skin/key_feedback.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/host/panel_listener.h"
#include "ime/core/keys/char_key_registry.h"
#include "ime/core/words/word_utilities.h"
#include "ime/panels/list_popup/list_item_button.h"
#include "platform/services/message_box.h"
#include "platform/text/utf16.h"
#include "platform/windows/windows.h"

namespace {

// The toolbar button that shows the page label.
constexpr int kPageLabelButton = 9;
// The values of forward_, the sense in which slides and arrows turn the pages.
constexpr int kForwardUnknown = 0;
constexpr int kLeftTurnsForward = 1;
constexpr int kRightTurnsForward = 2;

}  // namespace

ListPopup::ListPopup(KeyboardHost* host) : PanelBase(host), tracker_(*this, host, 0) {}

ListPopup::~ListPopup() = default;

// pressed_ points at one of the children, so it is cleared along with them; a release that follows
// finds no button and chooses nothing.
void ListPopup::DeleteButtons() {
  pressed_ = nullptr;
  DeleteChildren(true);
}

void ListPopup::ShowButtons() { Layout(0, 4 * ConfigStore::Instance()->RowHeight(), 0); }

// Buttons are built over the member items_, not the caller's `items`, because they keep a pointer
// to the vector they are given.
void ListPopup::ShowMenu(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice,
                         int sizeToCount, int /*twoColumns*/) {
  // A menu opened by a choice stays up after the choice that opened it.
  if (HoldsItems() && dispatching_) keepOnce_ = true;
  DeleteButtons();
  items_ = items;
  listener_ = listener;
  hideOnChoice_ = hideOnChoice != 0;
  sizeToCount_ = sizeToCount != 0;
  paged_ = false;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    // Key alternatives take the cells of the key grid; there are no more cells than that.
    if (items_[static_cast<std::size_t>(i)].key && i >= kGridCells) break;
    AddChild(new ListItemButton(host_, ListItemButton::Kind::kMenuEntry, items_, i, i, sizeToCount_));
  }
  ShowButtons();
  host_->InvalidateKeyboard();
}

// `hideOnChoice` is ignored: a candidate list closes on a choice unless `keepOnce` is set.
void ListPopup::Show(const std::vector<ListItem>& items, PanelListener* listener, int /*hideOnChoice*/,
                     int keepOnce) {
  paged_ = true;
  items_ = items;
  keepOnce_ = keepOnce != 0;
  listener_ = listener;
  hideOnChoice_ = true;
  page_ = -1;
  // Without the toolbar the list has its own arrows, and these need a known direction from the
  // start: the upper one turns forward.
  forward_ = ConfigStore::Instance()->Settings.ToolbarHidden ? kLeftTurnsForward : kForwardUnknown;
  ShowPage(0, 0, 0);
}

void ListPopup::ShowFirstItems(const std::vector<ListItem>& items, PanelListener* listener, int hideOnChoice,
                               int /*pageCount*/, int forward) {
  Show(items, listener, hideOnChoice, 0);
  // Show has just reset forward_, so this must follow it. With the toolbar hidden the direction is
  // already set and `forward` has no effect.
  if (forward_ == kForwardUnknown) forward_ = forward ? kRightTurnsForward : kLeftTurnsForward;
}

void ListPopup::ShowPage(int page, int /*animate*/, int /*direction*/) {
  // This check also stops next on the last page and previous on the first. For 19 items there are
  // (19 + 8) / 9 = 3 pages, so page 3 is refused.
  if (page < 0 || page >= PageCount()) return;
  DeleteButtons();
  const int first = page * kPageSize;
  // On page 2 of 19 items, first is 18 and last is min(27, 19) = 19, which gives one button.
  const int last = std::min(first + kPageSize, static_cast<int>(items_.size()));
  for (int i = first; i < last; ++i) {
    AddChild(new ListItemButton(host_, ListItemButton::Kind::kPageItem, items_, i, i - first, false));
  }
  if (paged_ && ConfigStore::Instance()->Settings.ToolbarHidden) {
    AddChild(new ListItemButton(host_, items_, ListItemButton::kUpperArrow));
    AddChild(new ListItemButton(host_, items_, ListItemButton::kLowerArrow));
  }
  ShowButtons();
  // Must be set before the toolbar button is redrawn, since PageLabel is computed from page_.
  page_ = page;
  host_->RedrawToolbarButtons(kPageLabelButton);
  host_->InvalidateKeyboard();
}

void ListPopup::Hide(int notify) {
  if (notify && listener_) {
    // A copy, so that the listener's argument survives a change to items_ during the call.
    const std::vector<ListItem> items = items_;
    listener_->OnListDismissed(items);
  }
  items_.clear();
  listener_ = nullptr;
  hideOnChoice_ = false;
  keepOnce_ = false;
  forward_ = kForwardUnknown;
  DeleteButtons();
  host_->InvalidateKeyboard();
}

std::u16string ListPopup::PageLabel() {
  return std::u16string(WideFromInt(page_ + 1)) + u"/" + WideFromInt(PageCount());
}

void ListPopup::OnPageCommand(int /*result*/, int commandId) {
  if (commandId == pagecommand::kNextPage) ShowPage(page_ + 1, 1, 0);
  if (commandId == pagecommand::kPreviousPage) ShowPage(page_ - 1, 1, 1);
}

void ListPopup::PaintOffscreen(HWND window, HDC dc, const RECT* rect, const std::vector<UiElement*>& list) {
  PaintChildren(window, dc, rect, list);
}

bool ListPopup::RecordsPath() const {
  if (!paged_ || host_->IsStrokeSurface()) return false;
  // Recording turns slides into strokes, which only the Chinese candidate list reads; elsewhere
  // slides must stay free to turn the pages.
  LanguageEngine* engine = host_->ActiveEngine();
  int associated = 0;
  host_->GetCompositionState(&associated);
  return engine && engine->IsChinese() && associated == 0;
}

void ListPopup::OnPointerDown(HWND window, int x, int y) {
  PlayFeedbackSound(kKeySound);
  // Both flags belong to a single press and start afresh here.
  slid_ = false;
  pressEnded_ = false;
  tracker_.OnPointerDown(window, x, y, nullptr, true, RecordsPath());
  // The cast relies on all children being ListItemButton objects, the only kind added here. The
  // tracker has already been told of the press, so a slide may also begin between buttons.
  auto* button = static_cast<ListItemButton*>(ChildAtPoint({x, y}));
  if (!button || !listener_) return;
  SetTimer(host_->Window(), kListLongPressTimerId, kListLongPressDelay, nullptr);
  pressed_ = button;
  pressed_->SetPressed(true);
  pressed_->Invalidate();
}

void ListPopup::OnPointerMove(HWND window, int x, int y) {
  if (!pressEnded_) tracker_.OnPointerMove(window, x, y);
}

void ListPopup::OnPointerUp(HWND window, int x, int y) {
  if (pressEnded_) return;
  // Set before the tracker hears of the release, so that a slide reported from within that call
  // turns no page.
  pressEnded_ = true;
  tracker_.OnPointerUp(window, x, y, true, false);
  KillTimer(host_->Window(), kListLongPressTimerId);
  ListItemButton* button = std::exchange(pressed_, nullptr);
  // A press that became a slide chooses nothing, even when it is lifted over a button.
  const bool choose = button && listener_ && !slid_;
  slid_ = false;
  if (!choose) {
    if (button) button->SetPressed(false);
    return;
  }
  if (button->ButtonKind() == ListItemButton::Kind::kArrow) {
    const bool upper = button->Direction() == ListItemButton::kUpperArrow;
    // With kLeftTurnsForward the upper arrow gives back = false and the lower one true;
    // kRightTurnsForward swaps them.
    TurnPage(upper ? forward_ == kRightTurnsForward : forward_ == kLeftTurnsForward, 1 - button->Direction());
    return;
  }
  // The button is finished with before Dispatch, which may delete it by hiding or replacing the
  // list.
  button->SetPressed(false);
  button->Invalidate();
  Dispatch(button->ItemIndex(), false);
}

void ListPopup::OnTimer(HWND /*window*/, UINT id) {
  if (id != kListLongPressTimerId) return;
  // Window timers repeat until killed, and a long press must fire once.
  KillTimer(host_->Window(), id);
  ListItemButton* button = std::exchange(pressed_, nullptr);
  if (!button || button->ButtonKind() == ListItemButton::Kind::kArrow) return;
  // The long press is the press's answer: its release chooses nothing more.
  pressEnded_ = true;
  button->SetPressed(false);
  if (paged_)
    MarkWordPriority(items_[static_cast<std::size_t>(button->ItemIndex())].label, host_->ActiveEngine(),
                     true);
  // A candidate's long press is reported as an ordinary choice, a menu entry's as a long press.
  Dispatch(button->ItemIndex(), !paged_);
}

void ListPopup::Dispatch(int itemIndex, bool longPress) {
  if (!listener_) return;
  // `item` refers into this copy and so stays valid if the listener replaces or hides the list.
  const std::vector<ListItem> items = items_;
  const ListItem& item = items[static_cast<std::size_t>(itemIndex)];
  dispatching_ = true;
  if (longPress) {
    listener_->OnItemLongPress(item, items);
  } else {
    listener_->OnItemChosen(item, items);
  }
  dispatching_ = false;
  // Set by Show's argument or by a menu opened during the call above, and used up by one choice.
  // If the listener called Hide itself, both flags are already false and nothing more happens.
  if (keepOnce_) {
    keepOnce_ = false;
  } else if (hideOnChoice_) {
    Hide(0);
  }
}

void ListPopup::OnSlideStart() { slid_ = true; }

void ListPopup::OnHorizontalSlide(HWND window, int direction, int x, int y) {
  if (!paged_ || pressEnded_) return;
  // Set before OnPointerUp, which would otherwise take the release as a choice.
  slid_ = true;
  OnPointerUp(window, x, y);
  // The first slide of a list tells which way is forward.
  if (forward_ == kForwardUnknown) {
    // Whichever way the first slide goes, it becomes forward, so `back` below is false for it.
    forward_ = direction == gesture::kSlideRightward ? kRightTurnsForward : kLeftTurnsForward;
  }
  const bool back =
      direction == gesture::kSlideRightward ? forward_ == kLeftTurnsForward : forward_ == kRightTurnsForward;
  TurnPage(back, direction);
}

void ListPopup::TurnPage(bool back, int direction) { ShowPage(back ? page_ - 1 : page_ + 1, 1, direction); }

void ListPopup::OnSlidePath(int pathClass) {
  if (pathClass == pathclass::kNone) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  LanguageEngine* engine = host_->ActiveEngine();
  int associated = 0;
  host_->GetCompositionState(&associated);
  // Checked again here, as RecordsPath only decided at the start of the press.
  if (!engine || !engine->IsChinese() || associated != 0) return;
  KeyObject* stroke = CharKeyRegistry::SpecialKey(pathClass);
  if (!stroke) return;
  host_->OnKey(stroke, 0, 1);
  if (ConfigStore::Instance()->Settings.SoundEffects) MessageBeep(0);
}
