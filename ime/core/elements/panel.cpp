/*
 * Turns the pointer and timer events of a panel into keys. A press finds the child, starts the
 * tracker and arms the repeat timer; timer repeats and finished gestures both reach the host
 * through OnGestureEnd. Dragging the space control switches the side controls through SetSide and
 * BroadcastSide, and blocked_ then mutes the rest of that press. Live panels share one
 * process-wide list.
 */
#include "ime/core/elements/panel.h"

#include <algorithm>

#include "ime/core/config/config_store.h"
#include "ime/core/elements/key_grid.h"
#include "ime/core/gestures/gesture_results.h"
#include "ime/core/host/keyboard_host.h"
#include "ime/core/keys/element_codes.h"
#include "ime/core/skin/key_feedback.h"
#include "platform/clock/clock.h"
#include "platform/windows/windows.h"

namespace {

std::vector<Panel*>& Panels() {
  static auto* panels = new std::vector<Panel*>;  // panels may outlive static destruction
  return *panels;
}

// The cells of side controls 1..6, on the right-hand side and mirrored.
constexpr std::array<int, Panel::kSideControlCount> kRightHandCells{14, 4, 0, 9, 5, 10};
// Each control keeps its row and goes from column c to 4 - c: cell 9, row 1 column 4, becomes cell
// 5.
constexpr std::array<int, Panel::kSideControlCount> kMirroredCells{10, 0, 4, 5, 9, 14};
constexpr int kBottomLeftCell = 10;
constexpr int kBottomRightCell = 14;

// A corner cell of the bottom key row, in window coordinates.
RECT BottomCornerCell(int cell) {
  const ConfigStore& config = *ConfigStore::Instance();
  RECT rect;
  GridCellRect(&rect, cell);
  // GridCellRect starts at the grid's own origin, so the candidate bar's row and the landscape
  // margin are added to match pointer coordinates.
  OffsetRect(&rect, ConfigStore::IsLandscape() ? config.LandscapeOffset() : 0, config.RowHeight());
  return rect;
}

}  // namespace

const std::vector<Panel*>& PanelList() { return Panels(); }

Panel::Panel(KeyboardHost* host) : PanelBase(host), tracker_(*this, host, GetTickCount()) {
  Panels().push_back(this);
}

// Without this, BroadcastSide would call SetSide on a destroyed panel.
Panel::~Panel() { std::erase(Panels(), this); }

void Panel::OnPointerDown(HWND window, int x, int y) {
  PlayFeedbackSound(kKeySound);
  blocked_ = false;
  pressedChild_ = ChildAtPoint({x, y});
  tracker_.OnPointerDown(window, x, y, pressedChild_, true, false);
  if (!pressedChild_) return;
  pressedChild_->SetPressed(true);
  pressedChild_->Invalidate();
  SetTimer(window, kKeyRepeatTimerId, ConfigStore::kAutoRepeatDelay, nullptr);
}

void Panel::OnTimer(HWND window, UINT id) {
  if (id != kKeyRepeatTimerId || !pressedChild_) return;
  KillTimer(window, kKeyRepeatTimerId);
  OnGestureEnd(gesture::kTap, pressedChild_);
  // Replaces the 500 ms wait with the 50 ms period, so a held key sends at 500, 550 and 600 ms.
  SetTimer(window, kKeyRepeatTimerId, ConfigStore::kAutoRepeatPeriod, nullptr);
}

void Panel::OnPointerMove(HWND window, int x, int y) {
  tracker_.OnPointerMove(window, x, y);
  if (pressedChild_ && sideControls_[0] && pressedChild_->KeyCode() == elementcode::kSpaceKey) {
    FollowSpaceDrag(x, y);
  }
}

// The space control's present cell picks the target corner. After a switch that cell has changed,
// so dragging back in the same press switches again.
void Panel::FollowSpaceDrag(int x, int y) {
  const int spaceCell = pressedChild_->Position();
  if (spaceCell == kBottomLeftCell) {
    const RECT target = BottomCornerCell(kBottomRightCell);
    if (PtInRect(&target, {x, y})) ChangeSide(false);
  } else if (spaceCell == kBottomRightCell) {
    const RECT target = BottomCornerCell(kBottomLeftCell);
    if (PtInRect(&target, {x, y})) ChangeSide(true);
  }
}

void Panel::ChangeSide(bool mirrored) {
  blocked_ = true;
  SetSide(mirrored, true);
  // This panel is left out since it has just been moved and repainted.
  BroadcastSide(mirrored, this);
  ConfigStore& config = *ConfigStore::Instance();
  config.Settings.PadSideMirrored = mirrored ? 1 : 0;
  config.SaveSetting(kSettingPadSideMirrored, &config.Settings.PadSideMirrored);
}

void Panel::OnPointerUp(HWND window, int x, int y) {
  bool halves = true;
  if (pressedChild_) {
    KillTimer(window, kKeyRepeatTimerId);
    pressedChild_->SetPressed(false);
    pressedChild_->Invalidate();
    // A tap on the space control must stay a tap: by its halves it would be a slide sideways.
    halves = pressedChild_->KeyCode() != elementcode::kSpaceKey;
  }
  // Every release ends the tracker's press, with or without a key under it.
  tracker_.OnPointerUp(window, x, y, halves, false);
  pressedChild_ = nullptr;
  // Cleared after the tracker's release, because OnGestureEnd reads it to hold back the key of a
  // drag.
  blocked_ = false;
}

void Panel::OnGestureEnd(int result, UiElement* element) {
  if (!element) return;
  KeyObject* key = element->OnAction(result, 0);
  if (key && !blocked_) host_->OnKey(key, 0, 0);
}

void Panel::OnGestureChange(HWND window, int /*result*/, UiElement* /*element*/) {
  KillTimer(window, kKeyRepeatTimerId);
}

void Panel::SetSide(bool mirrored, bool redraw) {
  // A panel with a missing control is left wholly unmoved, so the loops below never meet a null.
  if (std::ranges::find(sideControls_, nullptr) != sideControls_.end()) return;
  const auto& cells = mirrored ? kMirroredCells : kRightHandCells;
  for (int i = 0; i < kSideControlCount; ++i) sideControls_[i]->SetPosition(cells[i]);
  if (!redraw) return;
  for (UiElement* control : sideControls_) control->Invalidate();
}

void Panel::BroadcastSide(bool mirrored, const Panel* except) {
  for (Panel* panel : Panels()) {
    if (panel != except) panel->SetSide(mirrored, false);
  }
}
